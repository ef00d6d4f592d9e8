// The system's text for an error number, safe to call from any thread.
#pragma once

#include <string>

namespace core {

// "No such file or directory" for ENOENT; "Unknown error n" for a number the system does not know.
std::string errorText(int errorNumber);

} // namespace core
