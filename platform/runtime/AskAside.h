// A dialog asked on a runtime thread of its own, so that the thread which needs the answer keeps taking
// its events (and its timer keeps running) while the user thinks. The answer comes back as a posted event.
//
//   rt::askAside(rt::MessageRequest{...}, rt::currentThread(), kExitAnswered);
//   ... later: if (const auto* reply = event.payloadAs<rt::AsideAnswer>()) ...
#pragma once

#include "platform/runtime/Dialogs.h"

#include <any>

namespace rt {

struct AsideAnswer {
    DialogAnswer answer;
    std::any context; // what the asker passed along
};

// Starts the asking thread and returns its number (0 when no thread could be started). Once answered, posts
// `replyEvent` with an AsideAnswer to `replyTo`; with `replyTo` 0 the answer is dropped (a notice).
ThreadNumber askAside(DialogRequest request, ThreadNumber replyTo = 0, EventNumber replyEvent = 0,
                      std::any context = {});

} // namespace rt
