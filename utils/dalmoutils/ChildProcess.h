// Desktop helper programs (the mail program's launcher, the notifier) started by name from the PATH with
// an argument list, never through a shell, and waited for.
#pragma once

#include <string>
#include <vector>

namespace dalmo {

// True when a program of that name is on the PATH.
bool programOnPath(const std::string& name);

// The program's exit status (128 + the signal when a signal ended it). Throws JobError when it cannot start.
int runProgram(const std::vector<std::string>& argv);

} // namespace dalmo
