// The Preferences window, headless: what it loads, what Save writes and tells Main, what Cancel leaves
// alone, the test e-mail's job and program, and the service buttons against a stand-in service.
#include "ui/settings/Preferences.h"

#include "platform/framework/ProgramEnvironment.h"
#include "platform/os/testing/FakeOsServices.h"
#include "platform/os/testing/FakeUserService.h"
#include "platform/runtime/Window.h"
#include "platform/runtime/testing/TestDriver.h"
#include "settings/Globals.h"
#include "settings/PasswordCipher.h"
#include "settings/PreferenceValues.h"
#include "settings/SettingsFile.h"
#include "settings/UserEvents.h"
#include "tests/support/OtherPlatformWords.h"
#include "tests/support/TempDataFolder.h"

#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <sstream>
#include <sys/stat.h>

namespace {

constexpr store::ThreadFiles kNoFiles{[] {}, [] {}};
using Request = os::testing::FakeUserService::Request;

// The order of the members matters. The environment and settings take the folder's path, services
// refers to processes and service, and driver comes last so that it is destroyed before anything
// its threads use.
class PreferencesTest : public ::testing::Test {
protected:
    PreferencesTest() {
        *lockGlobals() = Globals{};
        // The window under test and the fixture's own settings object work on the same temporary
        // folder, so what Save writes can be read back through settings.
        lockGlobals()->DataFolder = folder.path();
        mainThread = driver.start([this] {
            rt::Window window({.procedure = "Main", .caption = "Main", .controls = {}});
            // Keeps user events and drops the rest, so the expected lists hold just what the
            // program's own code sent.
            while (const auto event = window.accept())
                if (event->isUser()) {
                    std::lock_guard lock(mutex);
                    toMain.push_back(event->number);
                }
        });
        driver.waitIdle(mainThread);
        lockGlobals()->MainThread = mainThread;
    }
    ~PreferencesTest() override { *lockGlobals() = Globals{}; }

    // Runs the window on a thread of the driver. The lambda reaches services through the fixture,
    // which therefore has to outlive the window.
    rt::DriverWindow open() {
        return driver.launch([this] { Preferences(services); });
    }

    // The last dialog asked, when it was a message.
    rt::MessageRequest lastMessage() const {
        // The copy is held in a variable because message points into it. When there is no dialog,
        // or the last is not a message, the test is marked failed and an empty request is
        // returned, so the caller can go on without a null pointer.
        const std::vector<rt::DialogRequest> asked = driver.dialogs();
        const rt::MessageRequest* message = asked.empty() ? nullptr : std::get_if<rt::MessageRequest>(&asked.back());
        EXPECT_NE(message, nullptr);
        return message ? *message : rt::MessageRequest{};
    }

    std::vector<int> eventsToMain() {
        std::lock_guard lock(mutex);
        return toMain;
    }

    // The key names of a section in the order the file holds them.
    std::vector<std::string> keysOf(const std::string& section) const {
        // Reads the raw text instead of asking SettingsFile, because the order of the keys is what
        // is being tested.
        std::istringstream lines(folder.read("dalmoalarm.ini"));
        std::vector<std::string> keys;
        bool inside = false;
        for (std::string line; std::getline(lines, line);) {
            // getline splits at the line feed only, so the carriage return of a CRLF line is still
            // there and would keep a section's header from matching.
            if (!line.empty() && line.back() == '\r')
                line.pop_back();
            // Any header line switches the state: on for the section wanted, off for every other.
            // Lines without an equals sign are passed over.
            if (line.starts_with("["))
                inside = line == "[" + section + "]";
            else if (inside && line.find('=') != std::string::npos)
                keys.push_back(line.substr(0, line.find('=')));
        }
        return keys;
    }

    testing_support::TempDataFolder folder;
    fw::ProgramEnvironment environment{{.data = folder.path(), .windowState = folder.path()}, kNoFiles};
    SettingsFile settings{folder.path()};
    os::testing::FakeProcessStarter processes;
    os::testing::FakeUserService service;
    // The program's path is never run, since the fake starter just records requests. The test
    // e-mail's test expects this path as the first argument.
    PreferencesServices services{.runner = {processes, {}},
                                 .utilityProgram = "/opt/belltide/dalmoutils",
                                 .service = &service};
    std::mutex mutex;
    std::vector<int> toMain;
    rt::ThreadNumber mainThread = 0;
    rt::TestDriver driver;
};

TEST_F(PreferencesTest, SaveWritesEveryKeyInOrderWithItsFallbacksAndTellsMain) {
    // The first character is the key's code, 65 for A and 112 for p, and the digits are switches.
    // In A0111 the first digit is the only 0, and it belongs to Alt, the box found unchecked
    // below. These two keys are stored before the window opens, which also settles their place in
    // the file.
    settings.write(HotKeys::kKeys[0], "A0111");
    settings.write(HotKeys::kKeys[5], "p1000");
    // The password and the colour are put in the globals and not in the file, so finding them in
    // the window's saved output shows that it loads them from there. The hot keys above come from
    // the file.
    lockGlobals()->settings.SMTPPassword = "mail-secret";
    lockGlobals()->settings.GreenBarColour = "16711935";
    auto window = open();
    // The port is shown right-aligned in six characters. Save has to strip the blanks again, as
    // the value "25" read back below confirms.
    EXPECT_EQ(window.value("?SmtpPort"), "    25");
    EXPECT_TRUE(window.control("?SMTPPassword").password);
    EXPECT_EQ(window.value("?HotKeyKey1"), "65");
    EXPECT_TRUE(window.checked("?HotKeyActive1"));
    EXPECT_TRUE(window.checked("?HotKeyCtrl1"));
    EXPECT_FALSE(window.checked("?HotKeyAlt1"));
    EXPECT_EQ(window.value("?HotKeyKey6"), "112");
    EXPECT_FALSE(window.checked("?HotKeyActive6"));
    EXPECT_EQ(window.value("?TestNote"), "Sample");

    window.press("?SaveButton");
    ASSERT_TRUE(window.waitClosed());
    // The window being closed does not mean that Main has taken its events, so its thread is
    // awaited before toMain is compared.
    driver.waitIdle(mainThread);

    std::vector<std::string> expected;
    // The expected names come from the program's own key table, so a key added there is covered
    // without a change here.
    for (const SettingKey& key : kPreferenceKeys)
        expected.emplace_back(key.name);
    EXPECT_EQ(keysOf("AdminPreferences"), expected);
    EXPECT_EQ(settings.read(AdminPreferences::SmtpPort), "25");
    // The test gives this colour no value, so what is saved is the fallback.
    EXPECT_EQ(settings.read(AdminPreferences::PopUpNoteBackgroundColour), "65535");
    EXPECT_EQ(settings.read(AdminPreferences::GreenBarColour), "16711935");
    EXPECT_EQ(settings.read(AdminPreferences::SMTPPassword), "mail-secret");
    // Reading through settings gives the password back, while the file's text must not contain it:
    // it is stored sealed.
    EXPECT_EQ(folder.read("dalmoalarm.ini").find("mail-secret"), std::string::npos);
    // Keys 1 and 6 were in the file already and keep their places, and Save adds the missing ones
    // behind them in ascending order.
    EXPECT_EQ(keysOf("HotKeys"), (std::vector<std::string>{"1", "6", "2", "3", "4", "5", "7"}));
    EXPECT_EQ(settings.read(HotKeys::kKeys[0]), "A0111");
    EXPECT_EQ(settings.read(HotKeys::kKeys[5]), "p1000");
    // The comparison covers the order of the events as well as their number.
    EXPECT_EQ(eventsToMain(), (std::vector<int>{UserEvent::ReloadHotKeysEvent, UserEvent::AlarmsChangedEvent,
                                                UserEvent::LoginStateEvent, UserEvent::SettingsChangedEvent}))
        << "with no alarm list open, Main is told that the alarms' look may have changed";
    EXPECT_EQ(lockGlobals()->AlarmsChanged, 1);
    EXPECT_EQ(lockGlobals()->settings.SMTPPORT, 25u);
    EXPECT_EQ(lockGlobals()->settings.PopUpNoteColor, "65535");
}

TEST_F(PreferencesTest, CancelWritesNothingAndSaveTakesWhatWasTyped) {
    settings.write(AdminPreferences::SmtpServer, "old.example");
    lockGlobals()->settings.SMTPSERVER = "old.example";
    // The whole text is kept, so that even a rewritten or reordered file would count as a change
    // by Cancel.
    const std::string before = folder.read("dalmoalarm.ini");
    {
        auto window = open();
        window.check("?FgTurnOffUseGreenBar", true);
        window.chooseTab("?EmailTab");
        window.type("?SmtpServer", "new.example");
        window.press("?CancelButton");
        ASSERT_TRUE(window.waitClosed());
    }
    EXPECT_EQ(folder.read("dalmoalarm.ini"), before);
    EXPECT_TRUE(eventsToMain().empty());
    EXPECT_EQ(lockGlobals()->settings.SMTPSERVER, "old.example");

    auto window = open();
    // Everything is entered again, because the cancelled window threw its entries away.
    window.check("?FgTurnOffUseGreenBar", true);
    window.chooseTab("?EmailTab");
    window.type("?SmtpServer", "new.example");
    // The radio buttons are numbered from 1 and the stored value from 0, so Radio3 is saved as 2.
    window.chooseRadio("?UseEmailMethod:Radio3");
    window.chooseTab("?PopUpTab");
    window.type("?DefaultSnoozePeriod", "15");
    window.chooseTab("?HotKeysTab");
    window.choose("?HotKeyKey7", "F5");
    window.check("?HotKeyCtrl7", true);
    window.check("?HotKeyActive7", true);
    window.press("?SaveButton");
    ASSERT_TRUE(window.waitClosed());
    EXPECT_EQ(settings.read(AdminPreferences::SmtpServer), "new.example");
    EXPECT_EQ(settings.read(AdminPreferences::FgTurnOffUseGreenBar), "1");
    EXPECT_EQ(settings.read(AdminPreferences::UseEmailMethod), "2");
    EXPECT_EQ(settings.read(AdminPreferences::DefaultSnoozePeriod), "15");
    // F5 has the key code 116, which is the character t. Ctrl and the active box set two of the
    // four digits, giving t0101.
    EXPECT_EQ(settings.read(HotKeys::kKeys[6]), "t0101");
    EXPECT_EQ(settings.read(HotKeys::kKeys[0]), ""); // no key: off
    EXPECT_EQ(lockGlobals()->settings.SMTPSERVER, "new.example");
    EXPECT_EQ(lockGlobals()->settings.EmailMethod, 2);
}

TEST_F(PreferencesTest, EveryPortIsShownWholeAndSavedAsItWas) {
    // The picture is six characters wide with a comma for the thousands: 25 gets four blanks in
    // front, 2525 gets one, and 65535, the highest port, fills it exactly. Saving must drop both
    // the blanks and the comma.
    const struct {
        std::uint32_t port;
        const char* shown;
    } cases[] = {{25, "    25"}, {2525, " 2,525"}, {65535, "65,535"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.port);
        // The window takes the port from the globals when it opens, so each case sets it first and
        // opens a new window.
        lockGlobals()->settings.SMTPPORT = c.port;
        auto window = open();
        EXPECT_EQ(window.value("?SmtpPort"), c.shown);
        window.press("?SaveButton");
        ASSERT_TRUE(window.waitClosed());
        EXPECT_EQ(settings.readNumber(AdminPreferences::SmtpPort), c.port);
    }
}

TEST_F(PreferencesTest, GreenBarColourChosenIsShownSavedAndToldToTheOpenWindows) {
    // Counted on the list's thread and read on the test's thread, hence atomic.
    std::atomic<int> toldTheList{0};
    const rt::ThreadNumber list = driver.start([&toldTheList] {
        // Plays an open alarm list under the procedure name BrowseLog, so that Save finds one to
        // tell.
        rt::Window window({.procedure = "BrowseLog", .caption = "Browse Log", .controls = {}});
        while (const auto event = window.accept())
            if (event->is(UserEvent::SettingsChangedEvent))
                ++toldTheList;
    });
    driver.waitIdle(list);
    auto window = open();
    // The colour dialog opens during the press, so its answer has to be waiting already.
    driver.answerNext(rt::ColourAnswer{0x00FF00});
    window.press("?GreenBarColour");
    EXPECT_EQ(window.control("?GreenBarColour").colours.background, 0x00FF00);
    window.press("?SaveButton");
    ASSERT_TRUE(window.waitClosed());
    // The colour is stored as a decimal number: 0x00FF00 becomes "65280".
    EXPECT_EQ(settings.read(AdminPreferences::GreenBarColour), std::to_string(0x00FF00));
    EXPECT_EQ(lockGlobals()->settings.GreenBarColour, std::to_string(0x00FF00));
    // Save posts to the list's thread, which handles the event in its own time, so the count is
    // read once that thread is idle.
    driver.waitIdle(list);
    EXPECT_EQ(toldTheList, 1) << "an open list keeps the green bar it opened with";
}

TEST_F(PreferencesTest, PasswordProtectionWithoutAPasswordBlocksSave) {
    auto window = open();
    EXPECT_FALSE(window.enabled("?AccessPassword"));
    window.check("?FgNeedPasswordForAccess", true);
    // Ticking the protection box is what makes the password field available. It is left empty
    // here, which is the state Save must refuse.
    EXPECT_TRUE(window.enabled("?AccessPassword"));
    driver.answerNext(rt::Button::Ok);
    window.press("?SaveButton");
    const rt::MessageRequest message = lastMessage();
    EXPECT_EQ(message.text, "Please enter the password");
    EXPECT_EQ(message.caption, "Password Required");
    EXPECT_TRUE(driver.isOpen("Preferences"));
    // Nothing was stored before, so if the file exists at all, Save wrote something before it
    // checked the password.
    EXPECT_FALSE(settings.exists());
    EXPECT_TRUE(eventsToMain().empty());
}

TEST_F(PreferencesTest, TestEmailIsCheckedThenWrittenWithoutDeclarationAndSentByTheUtility) {
    // Each row leaves out something its method needs: the first has a server but no address, the
    // second has an address but no account, the third has an address but no server.
    const struct {
        const char* method;
        const char* server;
        const char* user;
        const char* address;
        const char* refusal;
    } refused[] = {
        {"?UseEmailMethod:Radio1", "smtp.example", "", "", "Please enter the reply to address so I know where "
                                                           "to send the test email"},
        {"?UseEmailMethod:Radio3", "", "", "ann@example.org", "Please enter the GMail account name and password"},
        {"?UseEmailMethod:Radio1", "", "", "ann@example.org", "Please enter the smtp server name"},
    };
    auto window = open();
    window.chooseTab("?EmailTab");
    // One window serves all rows, so each row types the server and address anew, with empty text
    // clearing what the row before had left.
    for (const auto& c : refused) {
        SCOPED_TRACE(c.refusal);
        window.chooseRadio(c.method);
        window.type("?SmtpServer", c.server);
        window.type("?TestEmailAddress", c.address);
        driver.answerNext(rt::Button::Ok);
        window.press("?SendTestEmail");
        const rt::MessageRequest message = lastMessage();
        EXPECT_EQ(message.text, c.refusal);
        EXPECT_TRUE(message.caption.empty());
    }
    // Every refusal must come before the job is written and the utility is started.
    EXPECT_TRUE(processes.requests.empty());
    EXPECT_FALSE(std::filesystem::exists(folder.file("dalmotestemail.xml")));

    // The user's mail program needs nothing but the address.
    window.chooseRadio("?UseEmailMethod:Radio2");
    window.type("?SMTPPassword", "p&ss<1>");
    window.type("?TestEmailAddress", "ann@example.org");
    // This address is stored as soon as it is typed, without Save, unlike the other fields.
    EXPECT_EQ(settings.read(AdminPreferences::TestEmailAddress), "ann@example.org");
    // The notice that the e-mail is being sent is a message box too, and needs an answer.
    driver.answerNext(rt::Button::Ok);
    window.press("?SendTestEmail");
    const rt::MessageRequest told = lastMessage();
    EXPECT_EQ(told.text, "Sending test email to ann@example.org");

    const std::filesystem::path job = folder.file("dalmotestemail.xml");
    // The password goes sealed, as in an alarm's job; the utility opens it with the key beside the job.
    std::string written = folder.read("dalmotestemail.xml");
    // Cuts out what lies between the password tags, so that it can be opened and checked by
    // itself.
    const auto from = written.find("<password>") + std::string_view("<password>").size();
    const auto length = written.find("</password>") - from;
    const std::string sealed = written.substr(from, length);
    EXPECT_TRUE(PasswordCipher::isSealed(sealed)) << sealed;
    // The characters that mean something in XML must survive sealing and opening unchanged.
    EXPECT_EQ(PasswordCipher(folder.path()).open(sealed), std::optional<std::string>("p&ss<1>"));
    // A fixed word takes the place of the sealed text, so the rest of the file can be compared
    // letter by letter.
    written.replace(from, length, "(sealed)");
    // The exact comparison also shows that the job starts without an XML declaration, ends without
    // a line break and carries the port as a bare 25 without the padding of the field.
    EXPECT_EQ(written, "<Dalmo>\n"
                       "<Action>emailmapi</Action>\n"
                       "<domain></domain>\n"
                       "<port>25</port>\n"
                       "<username></username>\n"
                       "<password>(sealed)</password>\n"
                       "<replytoaddress></replytoaddress>\n"
                       "<sendername></sendername>\n"
                       "<TheMessage>Congratulations. This is your test email from "
                       "Dalmo Zozod</TheMessage>\n"
                       "<MailSendTo>ann@example.org</MailSendTo>\n"
                       "<MailSubject>Test Email From Dalmo Zozod</MailSubject>\n"
                       "<MailAttachments></MailAttachments>\n"
                       "</Dalmo>");
    struct stat info {};
    ASSERT_EQ(::stat(job.c_str(), &info), 0);
    // The mask leaves just the permission bits, and 0600 lets nobody but the owner read or write
    // the job, which holds a password.
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    ASSERT_EQ(processes.requests.size(), 1u);
    // The job's path is the only argument; everything else the utility needs for the e-mail is in
    // that file.
    EXPECT_EQ(processes.requests[0].argv, (std::vector<std::string>{"/opt/belltide/dalmoutils", job.string()}));
    EXPECT_EQ(processes.requests[0].workingFolder, folder.path());
}

TEST_F(PreferencesTest, TextsNameWhatTheLinuxDesktopHas) {
    auto window = open();
    // Compared with an empty list instead of testing for emptiness, so that a failure prints the
    // offending texts.
    EXPECT_EQ(testing_support::textsNamingAnotherPlatform(window.state()), std::vector<std::string>{});
}

TEST_F(PreferencesTest, ServiceButtonsAskFirstAndUseTheUserService) {
    auto window = open();
    window.chooseTab("?ServiceTab");
    // The account fields are switched off, and the tip on the user name must not be empty.
    EXPECT_FALSE(window.enabled("?ServiceUserAccountType"));
    EXPECT_FALSE(window.enabled("?ServiceUserName"));
    EXPECT_FALSE(window.control("?ServiceUserName").tip.empty());

    // The fake service collects its requests over the whole test, so each row lists all of them up
    // to that point. A row answered with No repeats the list of the row before it, because nothing
    // may reach the service.
    const struct {
        const char* button;
        rt::Button answer;
        std::vector<Request> requests;
    } cases[] = {
        {"?InstallAndStartService", rt::Button::No, {}},
        {"?InstallAndStartService", rt::Button::Yes, {Request::InstallAndStart}},
        {"?InstallService", rt::Button::Yes, {Request::InstallAndStart, Request::Install}},
        {"?RemoveService", rt::Button::No, {Request::InstallAndStart, Request::Install}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        driver.answerNext(c.answer);
        window.press(c.button);
        EXPECT_EQ(service.requests(), c.requests);
        const rt::MessageRequest question = lastMessage();
        // No is the default for each of these questions, so confirming without reading changes
        // nothing.
        EXPECT_EQ(question.defaultButton, rt::Button::No);
    }

    // Removing asks for confirmation and then shows a reminder, so two answers are queued, in that
    // order.
    driver.answerNext(rt::Button::Yes);
    driver.answerNext(rt::Button::Ok);
    window.press("?RemoveService");
    EXPECT_EQ(service.requests().back(), Request::Remove);
    const rt::MessageRequest reminder = lastMessage();
    EXPECT_EQ(reminder.caption, "Reminder - Dalmo Zozod Service Removed");

    // From here on the service reports failure. The text it gives must be shown to the user as it
    // is, in a second message after the question.
    service.answer = {false, "Failed to connect to bus"};
    driver.answerNext(rt::Button::Yes);
    driver.answerNext(rt::Button::Ok);
    window.press("?InstallService");
    const rt::MessageRequest failure = lastMessage();
    EXPECT_EQ(failure.text, "Failed to connect to bus");

    service.answer = {true, "belltide.service - Dalmo Zozod Vanta Task Scheduler"};
    window.press("?ServiceManager");
    // The status text appears in a window of its own, not in a message box, so it is looked up by
    // its procedure name and closed with its own button.
    auto status = driver.window("ServiceStatusWindow");
    EXPECT_EQ(status.value("?ServiceStatus"), "belltide.service - Dalmo Zozod Vanta Task Scheduler");
    status.press("?CLOSE");
    ASSERT_TRUE(status.waitClosed());
    EXPECT_EQ(service.requests().back(), Request::Status);
    // The service buttons act at once and must not save the preferences along the way.
    EXPECT_FALSE(settings.exists());
}

} // namespace
