// The spelling check of the field with the focus: its hot key (F7 in every window) hands the field's text
// to the spelling window and puts the corrected text back into the field. The clipboard is not used, so
// it holds afterwards what it held before.
#pragma once

#include "platform/os/Spelling.h"
#include "platform/runtime/Window.h"

#include <string>

class WordSpellCheck {
public:
    void Init(rt::Window& window, std::string hotKey, int quiet);
    void Kill();
    std::string GetHotKey() const;              // empty when not initialised
    std::string SetHotKey(std::string hotKey);  // the previous key; nothing when not initialised
    int GetQuiet() const;                       // 0 when not initialised
    int SetQuiet(int quiet);                    // the previous value; nothing when not initialised
    // Checks the focused field on the hot key; always lets the window go on with the event.
    bool TakeEvent(const rt::Event& event);

    int INITIALISED = 0;
    std::string HOTKEY;
    int QUIET = 0; // 1 = no message when the check is complete

private:
    void claimHotKey();

    rt::Window* window_ = nullptr;
};

// The dictionary every window's check uses; set by the program before windows open (nullptr: no check).
// It must outlive the windows.
void UseSpelling(os::Spelling* spelling);
