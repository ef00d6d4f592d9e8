// Which window a call means: the caller's own window, a window found by title, the window the user worked in.
#pragma once

#include "libs/keystroker/Desktop.h"
#include "libs/keystroker/ForegroundHistory.h"

#include <string_view>

namespace keystroker {

// The first top-level window of the process, whatever its title or state; 0 when it has none.
WindowId FindOwnTopWindow(Desktop& desktop, pid_t ownProcess);

// The first top-level window of another process whose title contains name, both upper-cased and cut to 127
// characters; dialogs and shell windows are passed over. 0 when name is empty or nothing matches.
WindowId FindWindowByTitle(Desktop& desktop, std::string_view name, pid_t ownProcess);

// One look of the tracking thread: a new active window that is a real window and not the shell's becomes
// the last, and the one before it the previous.
void TrackForegroundWindow(Desktop& desktop, ForegroundHistory& history);

// The window that keys for window (0, 1 or a window id) should go to; 0 for whatever has the focus.
WindowId ChooseTargetWindow(WindowId window, const ForegroundHistory& history, WindowId ownTopWindow);

} // namespace keystroker
