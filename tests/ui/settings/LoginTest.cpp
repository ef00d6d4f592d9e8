// The Login window and the access check, headless.
#include "ui/settings/Login.h"

#include "platform/core/IniFile.h"
#include "platform/framework/ProgramEnvironment.h"
#include "platform/runtime/Window.h"
#include "platform/runtime/testing/TestDriver.h"
#include "settings/AccessCheck.h"
#include "settings/CheckAccessAllowed.h"
#include "settings/Globals.h"
#include "settings/SettingsFile.h"
#include "settings/UserEvents.h"
#include "tests/support/TempDataFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <mutex>

namespace {

// The Login window and the access check read no data file.
constexpr store::ThreadFiles kNoFiles{[] {}, [] {}};

// Members are destroyed in reverse order, so driver goes first, while mutex and toMain, which the
// Main thread's lambda uses, still exist. Keep driver last when adding members.
class LoginTest : public ::testing::Test {
protected:
    // The globals are shared by the whole test program, so they are reset here and again in the
    // destructor to keep one test's login state or folder from reaching the next.
    LoginTest() {
        *lockGlobals() = Globals{};
        lockGlobals()->DataFolder = folder.path();
        // Stands in for Main: records the events the Login window sends it.
        mainThread = driver.start([this] {
            rt::Window window({.procedure = "Main", .caption = "Main", .controls = {}});
            // OpenWindow comes from the window's own opening and is left out, so toMain holds what
            // was sent to Main afterwards, including Restore.
            while (const auto event = window.accept())
                if (event->number != rt::event::OpenWindow) {
                    std::lock_guard lock(mutex);
                    toMain.push_back(event->number);
                }
        });
        // Main's number is published after its window has opened and gone idle, so a Login window
        // launched later finds a receiver for its events.
        driver.waitIdle(mainThread);
        lockGlobals()->MainThread = mainThread;
    }
    ~LoginTest() override { *lockGlobals() = Globals{}; }

    // Sets both the flag and the password, because the access check guards nothing when either is
    // missing. A failed ASSERT here leaves this helper but not the calling test.
    void storePassword(std::string_view password) {
        const SettingsFile file(folder.path());
        ASSERT_TRUE(file.write(AdminPreferences::FgNeedPasswordForAccess, "1"));
        ASSERT_TRUE(file.write(AdminPreferences::AccessPassword, password));
    }

    // Returns a copy made under the lock, since Main's thread may append while the test compares.
    std::vector<int> eventsToMain() {
        std::lock_guard lock(mutex);
        return toMain;
    }

    testing_support::TempDataFolder folder;
    fw::ProgramEnvironment environment{{.data = folder.path(), .windowState = folder.path()}, kNoFiles};
    std::mutex mutex;
    std::vector<int> toMain;
    rt::ThreadNumber mainThread = 0;
    rt::TestDriver driver;
};

TEST_F(LoginTest, TheRightPasswordLogsInAndTellsMain) {
    struct Case {
        const char* name;
        const char* stored;
        const char* typed;
        bool accepted;
    };
    // Trailing blanks in the typed text do not count, so "Secret  " matches "Secret", but letter
    // case does, so "secret" is refused.
    for (const Case& c :
         {Case{"exact", "Secret", "Secret", true},
          Case{"typed with trailing blanks", "Secret", "Secret  ", true},
          Case{"other case", "Secret", "secret", false}, Case{"wrong", "Secret", "Sesame", false}}) {
        SCOPED_TRACE(c.name);
        storePassword(c.stored);
        lockGlobals()->LoggedIn = 0;
        auto login = driver.launch(Login);
        // A refusal raises a message box, so its answer is queued before the button is pressed. An
        // accepted login asks nothing and gets no answer queued.
        if (!c.accepted)
            driver.answerNext(rt::Button::Ok);
        login.type("?LOC:Password", c.typed);
        login.press("?LoginButton");
        EXPECT_EQ(lockGlobals()->LoggedIn, c.accepted ? 1 : 0);
        EXPECT_EQ(login.isOpen(), !c.accepted);
        if (c.accepted)
            EXPECT_EQ(eventsToMain(), (std::vector<int>{UserEvent::LoginStateEvent, rt::event::Restore}));
        else
            login.closeBox();
        // Main must have handled its events before toMain is cleared, or a late one would be
        // counted in the next case.
        driver.waitAllIdle();
        std::lock_guard lock(mutex);
        toMain.clear();
    }
}

TEST_F(LoginTest, APasswordStoredInTheClearByAnEarlierVersionIsAccepted) {
    const SettingsFile file(folder.path());
    ASSERT_TRUE(file.write(AdminPreferences::FgNeedPasswordForAccess, "1"));
    // Appended to the file directly, because SettingsFile would not store the password as plain
    // text. The flag's write has just created the file, so the line falls into the section that
    // write left at the end.
    std::ofstream(file.path(), std::ios::app) << "AccessPassword=OldOne\r\n";
    auto login = driver.launch(Login);
    login.type("?LOC:Password", "OldOne");
    login.press("?LoginButton");
    EXPECT_EQ(lockGlobals()->LoggedIn, 1);
}

TEST_F(LoginTest, TheThirdWrongPasswordDeniesAccessAndClosesTheWindow) {
    storePassword("Secret");
    auto login = driver.launch(Login);
    for (int attempt = 1; attempt <= 3; ++attempt) {
        driver.answerNext(rt::Button::Ok);
        // The third refusal is followed by a second box, "Access denied", so this attempt needs
        // two answers. Three attempts thus give four messages.
        if (attempt == 3)
            driver.answerNext(rt::Button::Ok);
        login.type("?LOC:Password", "wrong" + std::to_string(attempt));
        login.press("?LoginButton");
    }
    std::vector<std::string> shown;
    // std::get throws if a dialog is not a message, so a dialog of another kind also fails the
    // test.
    for (const auto& asked : driver.dialogs())
        shown.push_back(std::get<rt::MessageRequest>(asked).text);
    EXPECT_EQ(shown, (std::vector<std::string>{"Invalid password", "Invalid password", "Invalid password",
                                               "Access denied"}));
    EXPECT_TRUE(login.waitClosed());
    EXPECT_EQ(lockGlobals()->LoggedIn, 0);
    // Main hears of the login state but gets no Restore, which a successful login does send.
    EXPECT_EQ(eventsToMain(), (std::vector<int>{UserEvent::LoginStateEvent}));

    // A new window counts from the start again.
    auto again = driver.launch(Login);
    driver.answerNext(rt::Button::Ok);
    again.type("?LOC:Password", "wrong again");
    again.press("?LoginButton");
    EXPECT_TRUE(again.isOpen());
}

TEST_F(LoginTest, TheAccessCheckRefusesOnlyWhileAPasswordGuardsAndNobodyLoggedIn) {
    struct Case {
        const char* name;
        const char* flag;
        const char* password;
        int loggedIn;
        bool allowed;
    };
    for (const Case& c :
         {Case{"no flag", "0", "Secret", 0, true}, Case{"flag but no password", "1", "", 0, true},
          Case{"guarded, logged out", "1", "Secret", 0, false},
          Case{"guarded, logged in", "1", "Secret", 1, true}}) {
        SCOPED_TRACE(c.name);
        const SettingsFile file(folder.path());
        ASSERT_TRUE(file.write(AdminPreferences::FgNeedPasswordForAccess, c.flag));
        ASSERT_TRUE(file.write(AdminPreferences::AccessPassword, c.password));
        lockGlobals()->LoggedIn = c.loggedIn;
        // dialogs() keeps growing through the test, so each case compares with the count taken
        // just before it.
        const std::size_t asked = driver.dialogs().size();
        if (!c.allowed)
            driver.answerNext(rt::Button::Ok);
        bool allowed = false;
        // The check may ask a dialog, so it runs on a thread of the driver. Waiting for that
        // thread to end makes it sound to read the local it fills by reference.
        driver.waitEnded(driver.start([&] { allowed = CheckAccessAllowed(); }));
        EXPECT_EQ(allowed, c.allowed);
        EXPECT_EQ(driver.dialogs().size(), asked + (c.allowed ? 0 : 1));
    }
}

// However the stored password became unreadable, nobody gets in, not even with nothing typed, and the user is
// told how to reset it.
TEST_F(LoginTest, APasswordThatCannotBeReadKeepsAccessClosedAndSaysHowToReset) {
    const std::filesystem::path keyFile = folder.file("belltide.key");
    struct Case {
        const char* name;
        // Run after a password has been stored, to spoil either the key file or the stored value.
        // The last case writes through IniFile, so that the shortened value reaches the file just
        // as given.
        std::function<void()> damage;
    } const cases[] = {
        {"key file deleted", [&] { std::filesystem::remove(keyFile); }},
        {"key file cut short", [&] { std::filesystem::resize_file(keyFile, 10); }},
        {"key file replaced", [&] { std::ofstream(keyFile, std::ios::trunc) << std::string(32, 'k'); }},
        {"stored value cut off",
         [&] { core::IniFile(folder.file("dalmoalarm.ini")).write("AdminPreferences", "AccessPassword", "$bt1$"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The key spoiled by the previous case is removed first, so storePassword starts with a
        // fresh one. The cases that shorten or replace the file need it to exist again by then.
        std::filesystem::remove(keyFile);
        storePassword("Secret");
        c.damage();
        // Being logged in does not help here, although it opens access when the stored password
        // can be read.
        for (const int loggedIn : {0, 1}) {
            lockGlobals()->LoggedIn = loggedIn;
            const std::size_t asked = driver.dialogs().size();
            driver.answerNext(rt::Button::Ok);
            // Starts as true, so the expectation below cannot pass unless the check really
            // returned false.
            bool allowed = true;
            driver.waitEnded(driver.start([&] { allowed = CheckAccessAllowed(); }));
            EXPECT_FALSE(allowed);
            ASSERT_EQ(driver.dialogs().size(), asked + 1);
            EXPECT_EQ(std::get<rt::MessageRequest>(driver.dialogs().back()).text, kPasswordUnreadableText);
        }
        lockGlobals()->LoggedIn = 0;
        auto login = driver.launch(Login);
        // One answer is enough: the window closes after this single message instead of allowing
        // three attempts.
        driver.answerNext(rt::Button::Ok);
        login.type("?LOC:Password", "");
        login.press("?LoginButton");
        EXPECT_TRUE(login.waitClosed());
        EXPECT_EQ(lockGlobals()->LoggedIn, 0);
        EXPECT_EQ(std::get<rt::MessageRequest>(driver.dialogs().back()).text, kPasswordUnreadableText);
        driver.waitAllIdle();
    }
}

} // namespace
