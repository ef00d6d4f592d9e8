/*
 * Puts events into the queue of another thread or the own one and wakes it; a close-down also
 * answers the dialog that thread is blocked in. The other posting functions build or check an
 * event and end in the overload that takes an Event and a thread.
 */
#include "platform/runtime/Event.h"

#include "platform/core/ProgramLog.h"
#include "platform/runtime/Dialogs.h"
#include "platform/runtime/ThreadState.h"

#include <utility>

namespace rt {

bool post(EventNumber number, int control, ThreadNumber thread, std::any payload) {
    Event event;
    event.number = number;
    event.control = control;
    event.payload = std::move(payload);
    // Only these two numbers get a reason here; a caller of the other overload sets closeReason
    // itself.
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
    std::shared_ptr<DialogCall> unanswered;
    {
        std::lock_guard lock(state->mutex);
        if (!state->accepting) {
            return false;
        }
        if (event.number == event::CloseDown) {
            state->closingDown = true;
            // Only remembered here and answered below without the lock, because answer() takes
            // this same mutex again through setActivity.
            unanswered = state->waitingDialog;
        }
        // Counted before the event is visible, so an idle check running now sees the change.
        detail::noteActivity();
        state->queue.push_back(std::move(event));
    }
    state->wake.notify_all();
    // A question left open would hold the thread, and the program's end, until someone answers it.
    if (unanswered && !unanswered->answered()) {
        const auto answer = defaultAnswer(unanswered->request());
        core::writeLog(describe(unanswered->request(), answer) + " (closing down)");
        unanswered->answer(answer);
    }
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
