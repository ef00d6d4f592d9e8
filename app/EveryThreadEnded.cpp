#include "app/EveryThreadEnded.h"

#include "platform/core/ProgramLog.h"
#include "platform/runtime/Threads.h"

#include <cstdlib>
#include <string>

namespace app {

void waitForEveryThread(std::chrono::milliseconds atMost, int exitCode) {
    const auto deadline = std::chrono::steady_clock::now() + atMost;
    // Not only the running ones: a thread whose procedure returned may still be freeing its files in its end
    // hooks, and the objects they use go once this returns.
    for (auto running = rt::unendedThreads(); !running.empty(); running = rt::unendedThreads()) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left <= std::chrono::milliseconds::zero()) {
            for (const rt::ThreadNumber thread : running)
                core::writeLog("Thread " + std::to_string(thread) +
                               " did not end; the program ends without it");
            // Its objects would be destroyed under it by a normal exit; the data files stay whole through
            // their journals.
            std::_Exit(exitCode);
        }
        rt::waitForEnd(running.front(), left);
    }
}

} // namespace app
