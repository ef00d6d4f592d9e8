#include "app/HeadlessMode.h"

#include <chrono>

namespace app {

int runHeadless(rt::SimpleProcedure procedure) {
    if (rt::start(std::move(procedure)) == 0)
        return 1;
    for (auto running = rt::runningThreads(); !running.empty(); running = rt::runningThreads())
        for (const rt::ThreadNumber thread : running)
            rt::waitForEnd(thread, std::chrono::seconds(1));
    return 0;
}

} // namespace app
