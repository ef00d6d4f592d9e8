// The program's last wait: every runtime thread ends, or the process ends without them.
#pragma once

#include <chrono>

namespace app {

// What is left after the program body's own close-down wait.
inline constexpr std::chrono::milliseconds kLastWait{2000};

// Waits until no runtime thread runs. A thread still running after `atMost` is named in the program log and
// the process ends at once with `exitCode`: a program asked to close down never outstays the request.
void waitForEveryThread(std::chrono::milliseconds atMost, int exitCode);

} // namespace app
