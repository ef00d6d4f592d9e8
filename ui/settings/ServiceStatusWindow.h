// The state of the program's user service, as the service manager reports it, in a window of its own with
// a Close button; opened over the caller's window on the caller's thread.
#pragma once

#include <string>

void ServiceStatusWindow(std::string report);
