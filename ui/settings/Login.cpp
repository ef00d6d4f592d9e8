/*
 * Asks for a password in a small window, compares it with the stored one and records a match in
 * the shared globals. Login runs a LoginWindow; pressing the button leads through takeAccepted to
 * tryPassword, which reads the stored password afresh and then unlocks, reports an error or counts
 * a failure. Main learns of a match, or of the last failed try, through posted events.
 */
#include "ui/settings/Login.h"

#include "platform/core/FixedWidthText.h"
#include "platform/framework/WindowManager.h"
#include "platform/runtime/Dialogs.h"
#include "platform/runtime/Threads.h"
#include "settings/CheckAccessAllowed.h"
#include "settings/Globals.h"
#include "settings/SettingsFile.h"
#include "settings/UserEvents.h"

#include <optional>

namespace {

constexpr int kTriesAllowed = 3;

const rt::WindowSpec kWindow{.procedure = "Login",
                             .caption = "Dalmo Zozod Login",
                             .icon = "dalmoalarmicon.ico",
                             .wallpaper = "BACK1.JPG",
                             .controls = {
                                 rt::prompt("?LOC:Password:Prompt", "Password:"),
                                 rt::entry("?LOC:Password", "@s20").password(),
                                 rt::button("?LoginButton", "&Login"),
                             }};

void tellMain(int eventNumber) {
    rt::post(eventNumber, 0, lockGlobals()->MainThread);
}

class LoginWindow final : public fw::WindowManager {
    const rt::WindowSpec& spec() const override { return kWindow; }

    void init() override {
        WindowManager::init();
        window().select("?LOC:Password");
    }

    void takeAccepted(const rt::Event& event) override {
        if (event.useName == "?LoginButton")
            tryPassword();
    }

    void tryPassword() {
        const std::filesystem::path dataFolder = lockGlobals()->DataFolder;
        const std::optional<std::string> stored =
            SettingsFile(dataFolder).readPassword(AdminPreferences::AccessPassword);
        if (!stored) {
            // No typed text may match a password that cannot be read, not even an empty one.
            rt::ask(PasswordUnreadableMessage());
            window().requestClose();
            return;
        }
        // Blanks at the end of the typed text are dropped before the comparison, which is
        // otherwise exact, so case counts.
        if (core::trimRight(window().value("?LOC:Password")) == *stored) {
            // Set before LoginStateEvent is posted, so Main already finds the new state when it
            // handles the event.
            lockGlobals()->LoggedIn = 1;
            window().requestClose();
            tellMain(UserEvent::LoginStateEvent);
            // Main comes out of the tray as its icon's activation would have shown it.
            tellMain(rt::event::Restore);
            return;
        }
        rt::message("Invalid password", "Login");
        // The count rises before the test: the first two wrong tries return to the entry, and the
        // third (3 >= 3) tells Main and closes the window.
        if (++failedTries_ >= kTriesAllowed) {
            tellMain(UserEvent::LoginStateEvent);
            rt::message("Access denied", "Login");
            window().requestClose();
            return;
        }
        window().select("?LOC:Password");
    }

    int failedTries_ = 0;
};

} // namespace

void Login() {
    LoginWindow().run();
}
