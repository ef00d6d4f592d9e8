/*
 * Picks the target window, brings it forward when there is one, then types between two short
 * pauses. Activation comes first and its failure ends the call before any key is sent.
 */
#include "libs/keystroker/SendKeys.h"

#include "libs/keystroker/SendKeyString.h"
#include "libs/keystroker/WindowRules.h"

namespace keystroker {

namespace {

constexpr std::chrono::milliseconds kSettle{10};

bool ActivateWindow(Desktop& desktop, WindowId window) {
    if (!desktop.exists(window) || desktop.isMinimised(window))
        return false;
    return desktop.activate(window);
}

} // namespace

int SendKeys(KeyBackend& keyboard, Desktop& desktop, const ForegroundHistory& history, std::string_view keys,
             WindowId window, pid_t ownProcess) {
    if (keys.empty())
        return 0;
    // Window 0 needs no look through the desktop, as ChooseTargetWindow returns 0 for it at once.
    const WindowId own = window == 0 ? 0 : FindOwnTopWindow(desktop, ownProcess);
    const WindowId target = ChooseTargetWindow(window, history, own);
    // A target of 0 means typing into whatever window has the keyboard, so nothing is activated.
    if (target != 0 && !ActivateWindow(desktop, target))
        return 0;
    keyboard.pause(kSettle);
    SendKeyString(keyboard, keys);
    keyboard.pause(kSettle);
    return 1;
}

} // namespace keystroker
