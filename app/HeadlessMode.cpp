#include "app/HeadlessMode.h"

#include "app/EveryThreadEnded.h"

#include <chrono>

namespace app {

int runHeadless(rt::SimpleProcedure procedure) {
    const rt::ThreadNumber body = rt::start(std::move(procedure));
    if (body == 0)
        return 1;
    // The body runs until the service stops; its own close-down wait is bounded, and so is the rest.
    while (!rt::waitForEnd(body, std::chrono::hours(1))) {
    }
    waitForEveryThread(kLastWait, 0);
    return 0;
}

} // namespace app
