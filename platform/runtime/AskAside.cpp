/*
 * Runs ask() on a new thread, whose function owns the request and the context, so the caller's
 * copies need not outlive the call.
 */
#include "platform/runtime/AskAside.h"

#include "platform/runtime/Threads.h"

namespace rt {

ThreadNumber askAside(DialogRequest request, ThreadNumber replyTo, EventNumber replyEvent, std::any context) {
    return start([request = std::move(request), replyTo, replyEvent, context = std::move(context)] {
        DialogAnswer answer = ask(request);
        if (replyTo != 0)
            post(replyEvent, 0, replyTo, AsideAnswer{std::move(answer), context});
    });
}

} // namespace rt
