// The right-click menu of every entry: Copy, Paste (with a preview of the clipboard), Cut and Undo. One
// object serves the whole program; its undo is offered only on the thread that made the change, and only
// until some window closes.
#pragma once

#include "platform/runtime/Threads.h"
#include "platform/runtime/Window.h"

#include <mutex>
#include <string>
#include <string_view>

class EditClipboardPopup {
public:
    static EditClipboardPopup& process();

    // Claims the right mouse button on every entry of the window.
    void Init(rt::Window& window);
    // Clears the undo memory.
    void Kill();
    // True when the user chose an item of the menu shown for a right click on an entry.
    bool TakeEvent(rt::Window& window, const rt::Event& event);

    std::string COPYTEXT = "&Copy";
    std::string CUTTEXT = "Cu&t";
    std::string PASTETEXT = "&Paste";
    std::string UNDOTEXT = "&Undo";

private:
    struct Selection {
        std::string text;
        std::size_t from = 0; // bytes
        std::size_t to = 0;
    };
    void SaveUndo(const rt::Window& window, const rt::Control& field);
    void Undo(rt::Window& window);
    bool undoOffered() const;

    mutable std::mutex mutex_;
    rt::ThreadNumber THREAD = 0;
    std::string LASTCONTENTS;
    std::string LASTFIELD; // use name
    rt::ThreadNumber LASTTHREAD = 0;
    std::string LASTCLIPBOARD;
};

// The clipboard's preview after the Paste item: leading blanks, control characters and the menu's own
// marks "{|}~" taken out, kept short enough that the item fits.
std::string ClipboardSample(std::string_view clipboard, std::string_view pasteText);
