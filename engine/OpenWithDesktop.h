// Opening a document, a web address or the manual through the desktop (os::ShellOpener). An open that fails
// (no opener, or none that takes the target) is written to the program log and told to the user, as a
// program that cannot start is; the caller learns why, to log it with its alarm.
#pragma once

#include "engine/UserMessage.h"
#include "platform/os/ShellOpener.h"

os::StartResult OpenWithDesktop(os::ShellOpener& shell, const os::ShellOpenRequest& request,
                                const ShowUserMessage& showMessage);
