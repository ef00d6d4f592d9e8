/*
 * Waits for the hot key in one window, sends the text of the focused field through CheckSpelling
 * and writes the answer back. Init ties a check to its window and must come first: until then, and
 * again after Kill, events are refused and the getters and setters answer empty or 0. The
 * dictionary is shared by all checks through one pointer, which UseSpelling sets.
 */
#include "ui/common/WordSpellCheck.h"

#include "platform/runtime/Dialogs.h"
#include "ui/common/SpellingWindow.h"

#include <atomic>
#include <utility>

namespace {

// Atomic because windows can run on threads of their own and read it there. It is a bare pointer
// and owns nothing.
std::atomic<os::Spelling*> processSpelling{nullptr};

// A field that is empty or all blanks is refused too, so the hot key brings up no message there.
bool checkable(const rt::Control& field) {
    // A password is never shown in another window.
    return (field.kind == rt::ControlKind::Entry || field.kind == rt::ControlKind::Text) && !field.password &&
           field.value.find_last_not_of(' ') != std::string::npos;
}

} // namespace

void UseSpelling(os::Spelling* spelling) {
    processSpelling = spelling;
}

void WordSpellCheck::Init(rt::Window& window, std::string hotKey, int quiet) {
    window_ = &window;
    HOTKEY = std::move(hotKey);
    QUIET = quiet;
    INITIALISED = 1;
    claimHotKey();
}

void WordSpellCheck::claimHotKey() {
    window_->addWindowAlertKey(HOTKEY);
}

void WordSpellCheck::Kill() {
    INITIALISED = 0;
    window_ = nullptr;
}

std::string WordSpellCheck::GetHotKey() const {
    return INITIALISED ? HOTKEY : std::string();
}

// TakeEvent compares with HOTKEY, so the previous key stops starting a check at once; claimHotKey
// asks the window to report the new one.
std::string WordSpellCheck::SetHotKey(std::string hotKey) {
    if (!INITIALISED)
        return {};
    std::string previous = std::exchange(HOTKEY, std::move(hotKey));
    claimHotKey();
    return previous;
}

int WordSpellCheck::GetQuiet() const {
    return INITIALISED ? QUIET : 0;
}

int WordSpellCheck::SetQuiet(int quiet) {
    if (!INITIALISED)
        return 0;
    return std::exchange(QUIET, quiet);
}

bool WordSpellCheck::TakeEvent(const rt::Event& event) {
    if (!INITIALISED || !event.is(rt::event::AlertKey) || event.key != HOTKEY)
        return false;
    // Loaded once for the whole check, so a UseSpelling call meanwhile cannot swap the dictionary
    // halfway through.
    os::Spelling* spelling = processSpelling;
    const rt::Control* focused = window_->state().find(window_->focus());
    if (!spelling || !focused || !checkable(*focused))
        return false;
    // A copy, because focused points into the window's own state and other windows open before the
    // field is used for the last time.
    const rt::Control field = *focused;
    if (!spelling->available()) {
        rt::message("Could not locate the " + spelling->dictionary() +
                        " spelling dictionary on your computer. Request Cancelled!",
                    "Notification...", rt::Icon::Information, rt::Button::Cancel, rt::Button::Cancel);
        return false;
    }
    // A cancelled check gives back the text unchanged, and it is written back all the same.
    window_->setValue(field.useName, CheckSpelling(field.value, *spelling));
    if (QUIET != 1)
        rt::message("The spelling check is complete", "Spelling", rt::Icon::Information);
    return false;
}
