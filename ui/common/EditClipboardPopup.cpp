/*
 * Shows the right-click menu of an entry and carries out the chosen clipboard action on the
 * entry's text. Init makes entries report the right button, TakeEvent then builds the menu from
 * the entry's state and the clipboard, and a change first stores the old text and clipboard for
 * one step of undo. That memory is shared by the threads of the program, so it is guarded by a
 * mutex and tagged with the thread that filled it.
 */
#include "ui/common/EditClipboardPopup.h"

#include "platform/core/Utf8.h"
#include "platform/runtime/Clipboard.h"
#include "platform/runtime/Dialogs.h"

#include <algorithm>

namespace {

// Bytes of the clipboard looked at for the preview; the text behind them is not scanned.
constexpr std::size_t kSampleLength = 32;
constexpr std::size_t kMenuItemLength = 28;

std::string withoutTrailingBlanks(std::string text) {
    // For a text of blanks alone the search gives npos, and npos + 1 wraps to 0, so the whole text
    // is erased.
    text.erase(text.find_last_not_of(' ') + 1);
    return text;
}

// The byte offset of a place counted in UTF-16 units, as the View reports selections.
std::size_t byteOffset(std::string_view text, int units) {
    std::size_t at = 0;
    while (units > 0 && at < text.size()) {
        const char32_t c = core::nextCharacter(text, at);
        // A character above U+FFFF takes two UTF-16 units but four UTF-8 bytes. In "a😀b", 3 units
        // lead to byte 5; 2 units, in the middle of the pair, also end at byte 5, so the result
        // does not split a character.
        units -= c > 0xFFFF ? 2 : 1;
    }
    return at;
}

} // namespace

EditClipboardPopup& EditClipboardPopup::process() {
    static EditClipboardPopup popup;
    return popup;
}

std::string ClipboardSample(std::string_view clipboard, std::string_view pasteText) {
    const auto first = clipboard.find_first_not_of(' ');
    // An all-blank clipboard becomes an empty view, because substr with npos would throw.
    clipboard = first == std::string_view::npos ? std::string_view() : clipboard.substr(first);
    std::string sample;
    // The cast keeps UTF-8 bytes from 0x80 up, which would be negative as a signed char and be
    // dropped as control characters.
    for (const char c : clipboard.substr(0, kSampleLength))
        if (static_cast<unsigned char>(c) >= ' ' && c != '{' && c != '|' && c != '}' && c != '~')
            sample += c;
    // "&Paste" has 6 bytes and leaves 22 for the preview. A label longer than the limit gives 0
    // instead of wrapping round below zero.
    const std::size_t room = kMenuItemLength > pasteText.size() ? kMenuItemLength - pasteText.size() : 0;
    if (sample.size() > room) {
        // Never end the preview inside a character.
        std::size_t cut = room;
        // sample[cut] is the first byte left out. If a two-byte character fills bytes 21 and 22
        // and cut is 22, that byte is a continuation byte, so cut goes back to 21 and the whole
        // character is dropped.
        while (cut > 0 && (static_cast<unsigned char>(sample[cut]) & 0xC0) == 0x80)
            --cut;
        sample = sample.substr(0, cut) + "...";
    }
    return sample;
}

void EditClipboardPopup::Init(rt::Window& window) {
    {
        const std::lock_guard lock(mutex_);
        THREAD = rt::currentThread();
    }
    // A copy, because setting alert keys changes the window's controls during the loop.
    const auto controls = window.state().controls;
    for (const auto& control : controls) {
        if (control.kind != rt::ControlKind::Entry)
            continue;
        if (std::find(control.alertKeys.begin(), control.alertKeys.end(), "MouseRight") != control.alertKeys.end())
            continue;
        // The control's present keys are passed along with the new one, so that they stay claimed.
        auto keys = control.alertKeys;
        keys.push_back("MouseRight");
        window.setAlertKeys(control.useName, std::move(keys));
    }
}

void EditClipboardPopup::Kill() {
    const std::lock_guard lock(mutex_);
    // Thread 0 marks an empty memory; undoOffered tests for it.
    LASTTHREAD = 0;
    LASTCONTENTS.clear();
    LASTFIELD.clear();
    LASTCLIPBOARD.clear();
}

bool EditClipboardPopup::undoOffered() const {
    const std::lock_guard lock(mutex_);
    return LASTTHREAD != 0 && LASTTHREAD == rt::currentThread() && !LASTFIELD.empty();
}

// Must run before the clipboard or the entry is changed, since it reads both as they are now.
void EditClipboardPopup::SaveUndo(const rt::Window& window, const rt::Control& field) {
    const std::lock_guard lock(mutex_);
    LASTFIELD = field.useName;
    LASTCONTENTS = window.value(field.useName);
    LASTCLIPBOARD = rt::clipboardText();
    LASTTHREAD = rt::currentThread();
}

void EditClipboardPopup::Undo(rt::Window& window) {
    std::string field, contents, clipboard;
    {
        const std::lock_guard lock(mutex_);
        // Checked again although the menu offered Undo: another thread may have saved or cleared
        // the memory while the menu was open.
        if (LASTTHREAD != rt::currentThread() || LASTFIELD.empty())
            return;
        // Copied out so that the lock is released before the window and the clipboard are called.
        field = LASTFIELD;
        contents = LASTCONTENTS;
        clipboard = LASTCLIPBOARD;
    }
    if (window.has(field))
        window.setValue(field, contents);
    rt::setClipboardText(clipboard);
}

bool EditClipboardPopup::TakeEvent(rt::Window& window, const rt::Event& event) {
    if (!event.is(rt::event::AlertKey) || event.key != "MouseRight")
        return false;
    const rt::Control* found = window.state().find(event.control);
    if (!found || found->kind != rt::ControlKind::Entry)
        return false;
    // A copy, so that the field's state stays as it was at the click while the menu is open and
    // the entry changes.
    const rt::Control field = *found;

    const std::string text = field.value;
    const std::string shown = withoutTrailingBlanks(text);
    // With nothing selected the selection runs from the cursor to the end of the text.
    std::size_t from = std::min(byteOffset(text, std::min(field.rangeLow, field.rangeHigh)), text.size());
    std::size_t to = std::min(byteOffset(text, std::max(field.rangeLow, field.rangeHigh)), text.size());
    // With the cursor at 1 in "abc  ", from and to are both 1; to then moves to 3, the end without
    // trailing blanks, and Copy takes "bc". With the cursor at 5 nothing is taken.
    const bool nothingSelected = from == to;
    if (nothingSelected)
        to = std::max(from, shown.size());

    const std::string clipboard = rt::clipboardText();
    // A password cannot be copied or cut, but it can be pasted into.
    const bool canCopy = !field.password && !shown.empty();
    const bool canCut = canCopy && !field.readOnly;
    const bool canPaste = !clipboard.empty() && !field.readOnly;
    const std::string choice = rt::popupMenu({
        {.name = "Copy", .text = COPYTEXT, .enabled = canCopy},
        {.name = "Paste", .text = PASTETEXT + " (" + ClipboardSample(clipboard, PASTETEXT) + ")", .enabled = canPaste},
        {.name = "Cut", .text = CUTTEXT, .enabled = canCut},
        {.name = "", .text = "-"},
        {.name = "Undo", .text = UNDOTEXT, .enabled = undoOffered()},
    });
    // A menu closed without a choice leaves the event to the other handlers.
    if (choice.empty())
        return false;
    if (choice == "Copy" || choice == "Cut") {
        SaveUndo(window, field);
        rt::setClipboardText(text.substr(from, to - from));
        if (choice == "Cut")
            window.setValue(field.useName, text.substr(0, from) + text.substr(to));
    } else if (choice == "Paste") {
        SaveUndo(window, field);
        // A paste with nothing selected goes in at the cursor and keeps the text after it.
        const std::size_t end = nothingSelected ? from : to;
        window.setValue(field.useName, text.substr(0, from) + clipboard + text.substr(end));
    } else if (choice == "Undo") {
        Undo(window);
    }
    return true;
}
