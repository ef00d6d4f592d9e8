#include "platform/runtime/Event.h"

#include "platform/runtime/ThreadState.h"

#include <utility>

namespace rt {

bool post(EventNumber number, int control, ThreadNumber thread, std::any payload) {
    Event event;
    event.number = number;
    event.control = control;
    event.payload = std::move(payload);
    if (number == event::CloseWindow) {
        event.closeReason = CloseReason::Posted;
    } else if (number == event::CloseDown) {
        event.closeReason = CloseReason::CloseDown;
    }
    return post(std::move(event), thread);
}

bool post(Event event, ThreadNumber thread) {
    if (thread <= 0) {
        return false;
    }
    const auto state = detail::findThread(thread);
    if (!state) {
        return false;
    }
    {
        std::lock_guard lock(state->mutex);
        if (!state->accepting) {
            return false;
        }
        // Counted before the event is visible, so an idle check running now sees the change.
        detail::noteActivity();
        state->queue.push_back(std::move(event));
    }
    state->wake.notify_all();
    return true;
}

bool postInput(Event input) {
    if (input.window == 0) {
        return false;
    }
    const ThreadNumber thread = detail::threadOfWindow(input.window);
    return thread != 0 && post(std::move(input), thread);
}

} // namespace rt
