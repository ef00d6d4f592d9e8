// The "your e-mail program" method: the message handed to the desktop's mail program (xdg-email), which
// shows it for the user to send.
#pragma once

#include "utils/dalmoutils/MailMessage.h"

namespace dalmo {

// Throws JobError when the mail program cannot be started or refuses the message.
void handToDesktopMail(const MailContent& mail);

} // namespace dalmo
