// The check each guarded command runs first: allowed, or refused after telling the user to log in.
#pragma once

#include "platform/runtime/Dialogs.h"

rt::MessageRequest LoginRequiredMessage();
// Said in place of the login request when the stored password cannot be read.
rt::MessageRequest PasswordUnreadableMessage();

// The refusal is shown on the calling thread, which waits for its OK.
bool CheckAccessAllowed();
// The refusal is shown on a thread of its own and the caller goes on at once: for Main, whose timer must
// keep firing alarms while the message waits.
bool CheckAccessAllowedAside();
