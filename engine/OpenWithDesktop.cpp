/*
 * Passes the request to the desktop and, when nothing was started, puts the target and the reason
 * into both the program log and a message, then returns the result unchanged either way.
 */
#include "engine/OpenWithDesktop.h"

#include "platform/core/ProgramLog.h"

namespace {

constexpr std::string_view kCaption = "Could Not Open";

} // namespace

os::StartResult OpenWithDesktop(os::ShellOpener& shell, const os::ShellOpenRequest& request,
                                const ShowUserMessage& showMessage) {
    os::StartResult result = shell.open(request);
    if (!result.started) {
        core::writeLog("Could not open " + request.target + ": " + result.reason);
        tellUser(showMessage, {"The desktop could not open " + request.target + "\n" + result.reason,
                               std::string(kCaption), UserMessage::Icon::Information, true});
    }
    return result;
}
