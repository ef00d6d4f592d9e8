#include "app/CloseDownRelay.h"

#include "platform/runtime/Threads.h"
#include "settings/Globals.h"

#include <thread>

namespace app {

void relayCloseDownToMain() {
    constexpr auto kLookAgain = std::chrono::milliseconds(50);
    while (!rt::runningThreads().empty()) {
        if (rt::post(rt::event::CloseDown, 0, lockGlobals()->MainThread))
            return;
        std::this_thread::sleep_for(kLookAgain);
    }
}

} // namespace app
