#include "settings/CheckAccessAllowed.h"

#include "platform/runtime/AskAside.h"
#include "settings/AccessCheck.h"
#include "settings/Globals.h"

namespace {

bool allowedNow() {
    std::filesystem::path dataFolder;
    bool loggedIn = false;
    {
        const auto globals = lockGlobals();
        dataFolder = globals->DataFolder;
        loggedIn = globals->LoggedIn == 1;
    }
    return AccessAllowed(SettingsFile(dataFolder), loggedIn);
}

} // namespace

rt::MessageRequest LoginRequiredMessage() {
    return {.text = std::string(kLoginRequiredText), .caption = std::string(kLoginRequiredCaption)};
}

bool CheckAccessAllowed() {
    if (allowedNow())
        return true;
    rt::ask(LoginRequiredMessage());
    return false;
}

bool CheckAccessAllowedAside() {
    if (allowedNow())
        return true;
    rt::askAside(LoginRequiredMessage());
    return false;
}
