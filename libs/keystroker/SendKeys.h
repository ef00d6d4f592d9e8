// What KEYSTROKER does once it has a keyboard and a desktop to work with.
#pragma once

#include "libs/keystroker/Desktop.h"
#include "libs/keystroker/ForegroundHistory.h"
#include "libs/keystroker/KeyBackend.h"

#include <string_view>

namespace keystroker {

// Brings the window meant by window (0, 1 or a window id) forward and types keys into it. Returns 1 when
// the keys were sent; 0 when keys is empty, or the window is gone, minimised or would not come forward:
// keys never go to a window the caller did not mean.
int SendKeys(KeyBackend& keyboard, Desktop& desktop, const ForegroundHistory& history, std::string_view keys,
             WindowId window, pid_t ownProcess);

} // namespace keystroker
