/*
 * Decides whether a guarded command may run and tells the user when it may not. refusal() makes
 * the decision and picks the message for both public checks, which differ in whether the caller
 * waits for the answer.
 */
#include "settings/CheckAccessAllowed.h"

#include "platform/runtime/AskAside.h"
#include "settings/AccessCheck.h"
#include "settings/Globals.h"

#include <optional>

namespace {

// The message that refuses the command; nothing when it may run.
std::optional<rt::MessageRequest> refusal() {
    std::filesystem::path dataFolder;
    bool loggedIn = false;
    {
        // The values are copied out and the lock released at the closing brace, before the
        // settings file is read.
        const auto globals = lockGlobals();
        dataFolder = globals->DataFolder;
        loggedIn = globals->LoggedIn == 1;
    }
    const SettingsFile file(dataFolder);
    if (AccessAllowed(file, loggedIn))
        return std::nullopt;
    // The guard is read again just to choose the text; the command is already refused.
    if (accessGuard(file) == AccessGuard::Unreadable)
        return PasswordUnreadableMessage();
    return LoginRequiredMessage();
}

} // namespace

rt::MessageRequest LoginRequiredMessage() {
    return {.text = std::string(kLoginRequiredText), .caption = std::string(kLoginRequiredCaption)};
}

rt::MessageRequest PasswordUnreadableMessage() {
    return {.text = std::string(kPasswordUnreadableText), .caption = std::string(kLoginRequiredCaption)};
}

bool CheckAccessAllowed() {
    const std::optional<rt::MessageRequest> refused = refusal();
    if (refused)
        rt::ask(*refused);
    return !refused;
}

bool CheckAccessAllowedAside() {
    const std::optional<rt::MessageRequest> refused = refusal();
    if (refused)
        rt::askAside(*refused);
    // False is returned while the message may still be showing.
    return !refused;
}
