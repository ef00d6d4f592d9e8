/*
 * Passes a message to the caller's callback, or logs it without one.
 */
#include "engine/UserMessage.h"

#include "platform/core/ProgramLog.h"

void tellUser(const ShowUserMessage& show, const UserMessage& message) {
    if (show)
        show(message);
    else
        core::writeLog(message.caption + ": " + message.text);
}
