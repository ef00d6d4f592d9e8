/*
 * Posts the close-down event to the stored main thread and, when that post fails, to the first
 * running thread, if any.
 */
#include "app/CloseDownRelay.h"

#include "platform/runtime/Threads.h"
#include "settings/Globals.h"

#include <vector>

namespace app {

void relayCloseDownToMain() {
    if (rt::post(rt::event::CloseDown, 0, lockGlobals()->MainThread))
        return;
    const std::vector<rt::ThreadNumber> running = rt::runningThreads();
    if (!running.empty())
        rt::post(rt::event::CloseDown, 0, running.front());
}

} // namespace app
