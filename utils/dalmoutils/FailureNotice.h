// A failed job told on the desktop, where there is one to tell it on: a notification through notify-send
// when a display and the program are there. Never required: without them the log line is the report.
#pragma once

#include <string>

namespace dalmo {

void notifyFailure(const std::string& title, const std::string& reason);

} // namespace dalmo
