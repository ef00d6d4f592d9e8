// Where Tab and Shift+Tab take the focus from a control: the next (previous) control in declaration order
// that a user could give the focus to and that is in the tab order, round the window's end.
#pragma once

#include "platform/runtime/WindowState.h"

// 0 when no other control can take the focus.
int NextInTabOrder(const rt::WindowState& window, int from, bool forward);
