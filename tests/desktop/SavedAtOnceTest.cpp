// Forms of the real program typed into, each kind of control they have, and saved by their accelerator at once,
// without leaving the field typed last: what was typed is what the data files hold.
#include "tests/desktop/ToDoCategories.h"

#include "data/Contacts.h"
#include "data/FTPProfiles.h"
#include "data/Holidays.h"
#include "data/ThreadFileObjects.h"
#include "data/ToDoItems.h"
#include "platform/core/Clock.h"
#include "platform/core/Picture.h"
#include "platform/framework/ProgramEnvironment.h"
#include "settings/PasswordCipher.h"
#include "settings/SettingsFile.h"
#include "settings/SettingsKeys.h"
#include "tests/support/StoredAlarms.h"
#include "tests/support/StoredRecords.h"
#include "ui/main/DisplayZozod.h"
#include "ui/main/Main.h"
#include "ui/main/RewriteRecTypes.h"

#include <QPoint>

#include <chrono>
#include <cstdlib>
#include <thread>

#include <string>
#include <string_view>
#include <vector>

namespace desktop_test {
namespace {

constexpr const char* kNewAlarmTitle = "Add New Zozod";
constexpr const char* kChangeAlarmTitle = "Modify Zozod";
constexpr const char* kQuickAlarmTitle = "Quick Zozod";
constexpr const char* kSnoozeTitle = "Snooze Zozod";
constexpr const char* kLoginTitle = "Dalmo Zozod Login";
// Fields of the whole alarm form, where this desktop draws them.
constexpr QPoint kDate{150, 32};
constexpr QPoint kHour{118, 57};
constexpr QPoint kMinute{161, 57};
constexpr QPoint kNote{180, 440};
constexpr QPoint kAutoSnoozeAfter{427, 392};

class SavedAtOnce : public ToDoCategoriesTest {
protected:
    // What the data folder holds, read as the program reads it, while the program runs.
    std::vector<Alarms> storedAlarms() const {
        const fw::ProgramEnvironment environment({.data = folder.path(), .windowState = folder.path()},
                                                 kThreadFileObjects);
        return testing_support::allStoredAlarms();
    }

    // Esc on the list the opener showed ends both.
    void closeListByEscape(WindowNumber list, const std::string& title, ChildProcess& opener) {
        ASSERT_TRUE(desktop.activate(list)) << title;
        desktop.keys("Escape");
        EXPECT_TRUE(desktop.waitUntilGone(title));
        EXPECT_TRUE(endsCleanly(opener));
    }

    // The Login window under an access password, opened in its password with the keyboard; nothing when it
    // never showed or never took the keyboard.
    std::optional<WindowNumber> openLogin(ChildProcess*& opener) {
        const SettingsFile settings(folder.path());
        EXPECT_TRUE(settings.write(AdminPreferences::FgNeedPasswordForAccess, "1"));
        EXPECT_TRUE(settings.write(AdminPreferences::AccessPassword, "Tulpe 7"));
        opener = &startWindowOpener({"Login"});
        const auto login = desktop.waitForWindow(kLoginTitle);
        if (login && !desktop.activate(*login)) {
            ADD_FAILURE() << kLoginTitle << " never got the keyboard";
            return std::nullopt;
        }
        return login;
    }

    // Hundredths from the day numbers' start, to measure between two moments.
    static std::int64_t hundredths(core::DateTime at) {
        return static_cast<std::int64_t>(at.date) * core::kHundredthsPerDay + at.time;
    }

    // Every record of a data file in the key's order, read as the program reads it, while the program runs.
    template <class Rec> std::vector<Rec> stored(std::string_view key) const {
        const fw::ProgramEnvironment environment({.data = folder.path(), .windowState = folder.path()},
                                                 kThreadFileObjects);
        return testing_support::allStoredRecords<Rec>(key);
    }

    // The date as the form's date box shows it.
    static std::string shownDate(core::DayNumber day) { return core::Picture("@D17").format(day); }

    // Gives the form's field the keyboard with the text selected, then types over it.
    void typeOver(const std::string& text) const {
        desktop.keys("ctrl+a");
        desktop.type(text);
    }

    // Clicks into a field, puts the cursor with `keys` and types.
    void clickAndType(WindowNumber window, QPoint field, const std::string& keys, const std::string& text) const {
        desktop.click(window, field.x(), field.y());
        desktop.keys(keys);
        desktop.type(text);
    }
};

// The simple page of the alarm form opens in its note; before it, backwards: the AM/PM choice, the minute,
// the hour, the calendar button and the date.
TEST_F(SavedAtOnce, AnAlarmTypedIntoTheSimplePageAndPostedAtOnceKeepsItsDateTimeAndNote) {
    ChildProcess& program = startBelltide();
    const auto main = desktop.waitForWindow(kMainWindowTitle, true);
    ASSERT_TRUE(main) << "the main window never came";
    ASSERT_TRUE(desktop.activate(*main)) << kMainWindowTitle;
    const auto form = openFromMainMenu("alt+z a", kNewAlarmTitle);
    ASSERT_TRUE(form) << "Add opened no form";
    ASSERT_TRUE(desktop.activate(*form)) << kNewAlarmTitle;
    expectSettled(*form, "new-alarm");

    const core::DayNumber tomorrow = core::today() + 1;
    desktop.type("Call Bob about the cheese");
    desktop.keys("shift+Tab shift+Tab shift+Tab shift+Tab shift+Tab");
    typeOver(shownDate(tomorrow));
    desktop.keys("Tab Tab");
    typeOver("08");
    desktop.keys("Tab Tab Down space shift+Tab"); // PM whichever the form primed, then back to the minute
    typeOver("45");
    expectDrawn(*form, "new-alarm-typed");
    desktop.keys("alt+p");
    ASSERT_TRUE(desktop.waitUntilGone(kNewAlarmTitle)) << "Post left the form open";

    auto alarms = storedAlarms();
    ASSERT_EQ(alarms.size(), 1u);
    EXPECT_EQ(alarms.front().Note.str(), "Call Bob about the cheese");
    EXPECT_EQ(alarms.front().NextZozodDate, tomorrow);
    EXPECT_EQ(alarms.front().AtTime, core::makeTime(20, 45)) << "08:45 PM";

    // Modify opens the whole form: a field clicked and typed into, one after another as a user does, the note
    // last, and posted at once.
    ASSERT_TRUE(desktop.activate(*main)) << kMainWindowTitle;
    const auto change = openFromMainMenu("alt+z m", kChangeAlarmTitle);
    ASSERT_TRUE(change) << "Modify opened no form";
    ASSERT_TRUE(desktop.activate(*change)) << kChangeAlarmTitle;
    expectSettled(*change, "change-alarm");
    clickAndType(*change, kAutoSnoozeAfter, "ctrl+a", "5");
    clickAndType(*change, kHour, "ctrl+a", "09");
    clickAndType(*change, kMinute, "ctrl+a", "15");
    clickAndType(*change, kDate, "ctrl+a", shownDate(tomorrow + 1));
    clickAndType(*change, kNote, "ctrl+End", " and the bread");
    expectDrawn(*change, "change-alarm-typed");
    desktop.keys("alt+p");
    ASSERT_TRUE(desktop.waitUntilGone(kChangeAlarmTitle)) << "Post left the form open";
    alarms = storedAlarms();
    ASSERT_EQ(alarms.size(), 1u);
    EXPECT_EQ(alarms.front().Note.str(), "Call Bob about the cheese and the bread");
    EXPECT_EQ(alarms.front().AutoSnooze, 5);
    EXPECT_EQ(alarms.front().NextZozodDate, tomorrow + 1);
    EXPECT_EQ(alarms.front().AtTime, core::makeTime(21, 15)) << "09:15 PM";

    program.askToEnd();
    EXPECT_TRUE(endsCleanly(program));
}

// The quick alarm opens in its minutes, after the days and the hours; its note comes next.
TEST_F(SavedAtOnce, AQuickAlarmTypedInAndPostedAtOnceIsSetForTheTypedHoursAndMinutes) {
    ChildProcess& opener = startWindowOpener({"CreateQuickZozod"});
    const auto form = desktop.waitForWindow(kQuickAlarmTitle);
    ASSERT_TRUE(form) << "the quick alarm never showed";
    ASSERT_TRUE(desktop.activate(*form)) << kQuickAlarmTitle;
    expectSettled(*form, "quick-alarm");
    desktop.keys("Tab");
    typeOver("Stretch your legs"); // over the note it is primed with
    desktop.keys("shift+Tab");
    typeOver("15");
    desktop.keys("shift+Tab");
    typeOver("2");
    expectDrawn(*form, "quick-alarm-typed");
    const core::DateTime posted = core::now();
    desktop.keys("alt+o");
    ASSERT_TRUE(desktop.waitUntilGone(kQuickAlarmTitle)) << "OK left the form open";
    EXPECT_TRUE(endsCleanly(opener));

    const auto alarms = storedAlarms();
    ASSERT_EQ(alarms.size(), 1u);
    EXPECT_EQ(alarms.front().Note.str(), "Stretch your legs");
    const core::DateTime due = addHundredths(posted, (2 * 60 + 15) * core::kHundredthsPerMinute);
    EXPECT_LE(std::abs(hundredths({alarms.front().NextZozodDate, alarms.front().AtTime}) - hundredths(due)),
              2 * core::kHundredthsPerMinute)
        << "set for two hours and a quarter after it was posted";
}

// The snooze window of a fired alarm's note opens in its minutes, after the days and the hours.
TEST_F(SavedAtOnce, ASnoozeTypedInAndConfirmedAtOnceIsSetForTheTypedMinutes) {
    core::DateTime due;
    {
        const fw::ProgramEnvironment environment({.data = folder.path(), .windowState = folder.path()},
                                                 kThreadFileObjects);
        RewriteRecTypes();
        due = core::addHundredths(core::now(), 8 * core::kHundredthsPerSecond); // the program starts meanwhile
        testing_support::addAlarmAt(due, [&](Alarms& alarm) {
            alarm.ToDate = due.date;
            alarm.Note = "Call the garage";
        });
    }
    ChildProcess& program = startBelltide();
    std::optional<WindowNumber> note;
    for (auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
         !note && std::chrono::steady_clock::now() < until; std::this_thread::sleep_for(std::chrono::milliseconds(200)))
        for (int late = 0; late < 2 && !note; ++late)
            for (const WindowNumber shown :
                 desktop.windowsTitled(PopUpNoteCaption(core::addHundredths(due, late * core::kHundredthsPerMinute))))
                note = shown;
    ASSERT_TRUE(note) << "the alarm's note never showed";
    ASSERT_TRUE(desktop.activate(*note)) << "the alarm's note";
    desktop.keys("alt+s");
    const auto snooze = desktop.waitForWindow(kSnoozeTitle);
    ASSERT_TRUE(snooze) << "Snooze opened no snooze window";
    ASSERT_TRUE(desktop.activate(*snooze)) << kSnoozeTitle;
    expectSettled(*snooze, "snooze");
    typeOver("45");
    const core::DateTime confirmed = core::now();
    desktop.keys("alt+o");
    ASSERT_TRUE(desktop.waitUntilGone(kSnoozeTitle)) << "OK left the snooze window open";

    std::vector<Alarms> snoozed;
    for (const Alarms& alarm : storedAlarms())
        if (hundredths({alarm.NextZozodDate, alarm.AtTime}) > hundredths(core::now()))
            snoozed.push_back(alarm);
    ASSERT_EQ(snoozed.size(), 1u) << "one alarm waits for the snooze";
    EXPECT_EQ(snoozed.front().Note.str(), "Call the garage");
    const core::DateTime wanted = core::addHundredths(confirmed, 45 * core::kHundredthsPerMinute);
    EXPECT_LE(std::abs(hundredths({snoozed.front().NextZozodDate, snoozed.front().AtTime}) - hundredths(wanted)),
              2 * core::kHundredthsPerMinute)
        << "snoozed for the 45 minutes typed";
    program.askToEnd();
    EXPECT_TRUE(endsCleanly(program));
}

// The to-do item's form opens in its category; then come the note, the percentage, the priority, OK, Cancel, the
// related file's button and entry, its Open button, the due date, its calendar button and the due time.
TEST_F(SavedAtOnce, ToDoItemsTypedIntoTheFormAndSavedAtOnceKeepEveryField) {
    const auto list = openToDoList();
    ASSERT_TRUE(list) << "the to-do list never showed";
    auto form = openFromList(*list, "alt+a", kToDoAddFormTitle);
    ASSERT_TRUE(form) << "Add opened no form";
    desktop.type("Shopping");
    desktop.keys("Tab");
    const auto addCategory = desktop.waitForWindow(kAddNewRecordTitle);
    ASSERT_TRUE(addCategory) << "a category that is not yet one was not offered for adding";
    desktop.keys("alt+y");
    ASSERT_TRUE(desktop.waitUntilGone(kAddNewRecordTitle));
    ASSERT_TRUE(desktop.activate(*form)) << kToDoAddFormTitle;
    desktop.type("Buy bread and cheese");
    desktop.keys("Tab");
    typeOver("40");
    expectDrawn(*form, "first-typed");
    desktop.keys("alt+o");
    ASSERT_TRUE(desktop.waitUntilGone(kToDoAddFormTitle));

    const core::DayNumber due = core::today() + 3;
    form = openFromList(*list, "alt+a", kToDoAddFormTitle);
    ASSERT_TRUE(form) << "Add opened no form";
    desktop.type("Shopping");
    desktop.keys("Tab");
    desktop.type("Return the bottles");
    desktop.keys("Tab Tab Tab Tab Tab Tab");
    typeOver("https://example.org/list");
    desktop.keys("Tab Tab");
    typeOver(core::Picture("@d17").format(due));
    desktop.keys("Tab Tab");
    typeOver(core::Picture("@t7").format(core::makeTime(10, 30)));
    expectDrawn(*form, "second-typed");
    desktop.keys("alt+o");
    ASSERT_TRUE(desktop.waitUntilGone(kToDoAddFormTitle));

    const auto items = stored<ToDoItems>(ToDoItems::KeyDateTimeDuePriority);
    ASSERT_EQ(items.size(), 2u);
    const bool firstIsFirst = items[0].Note.str().starts_with("Buy");
    const ToDoItems& first = firstIsFirst ? items[0] : items[1];
    const ToDoItems& second = firstIsFirst ? items[1] : items[0];
    EXPECT_EQ(first.Category.str(), "Shopping");
    EXPECT_EQ(first.Note.str(), "Buy bread and cheese");
    EXPECT_EQ(first.PercentageComplete, 40);
    EXPECT_EQ(second.Category.str(), "Shopping");
    EXPECT_EQ(second.Note.str(), "Return the bottles");
    EXPECT_EQ(second.RelatedFile.str(), "https://example.org/list");
    EXPECT_EQ(second.DateDue, due);
    EXPECT_EQ(second.TimeDue, core::makeTime(10, 30));

    ASSERT_TRUE(desktop.activate(*list)) << "Contacts";
    desktop.keys("Escape");
    EXPECT_TRUE(desktop.waitUntilGone(kToDoListTitle));
    endBelltide();
    EXPECT_TRUE(endsCleanly(*program));
}

// The contact's form opens in its company; then come the name, the e-mail address, four telephone numbers, two
// address lines, the city, the state, the country and the zip code.
TEST_F(SavedAtOnce, AContactTypedIntoTheFormAndSavedAtOnceKeepsItsLastField) {
    ChildProcess& opener = startWindowOpener({"BrowseContacts"});
    const auto list = desktop.waitForWindow("Contacts");
    ASSERT_TRUE(list) << "the contact list never showed";
    const auto form = openFromList(*list, "alt+i", kAddFormTitle);
    ASSERT_TRUE(form) << "Insert opened no form";
    expectSettled(*form, "add-contact");
    desktop.keys("Tab");
    desktop.type("Ann Smith");
    desktop.keys("Tab");
    desktop.type("ann@example.org");
    desktop.keys("Tab Tab Tab Tab Tab Tab Tab");
    desktop.type("Springfield");
    desktop.keys("Tab Tab Tab");
    desktop.type("12345");
    expectDrawn(*form, "add-contact-typed");
    desktop.keys("alt+o");
    ASSERT_TRUE(desktop.waitUntilGone(kAddFormTitle)) << "OK left the form open";

    const auto contacts = stored<Contacts>(Contacts::KEYName);
    ASSERT_EQ(contacts.size(), 1u);
    EXPECT_EQ(contacts.front().Name.str(), "Ann Smith");
    EXPECT_EQ(contacts.front().EmailAddress.str(), "ann@example.org");
    EXPECT_EQ(contacts.front().City.str(), "Springfield");
    EXPECT_EQ(contacts.front().ZipCode.str(), "12345");
    closeListByEscape(*list, "Contacts", opener);
}

// The holiday's form opens in its date; then come the calendar button and the description.
TEST_F(SavedAtOnce, AHolidayWhoseDateIsTypedLastAndSavedAtOnceKeepsIt) {
    ChildProcess& opener = startWindowOpener({"BrowseHolidays"});
    const auto list = desktop.waitForWindow("Browse Holidays");
    ASSERT_TRUE(list) << "the holiday list never showed";
    const auto form = openFromList(*list, "alt+i", kAddFormTitle);
    ASSERT_TRUE(form) << "Insert opened no form";
    expectSettled(*form, "add-holiday");
    desktop.keys("Tab Tab");
    desktop.type("Boxing Day");
    desktop.keys("shift+Tab shift+Tab");
    const core::DayNumber boxingDay = core::makeDate(12, 26, 2030);
    typeOver(core::Picture("@d17").format(boxingDay));
    expectDrawn(*form, "add-holiday-typed");
    desktop.keys("alt+o");
    ASSERT_TRUE(desktop.waitUntilGone(kAddFormTitle)) << "OK left the form open";

    const auto holidays = stored<Holidays>(Holidays::KeyDate);
    ASSERT_EQ(holidays.size(), 1u);
    EXPECT_EQ(holidays.front().HolidayDate, boxingDay);
    EXPECT_EQ(holidays.front().Desc.str(), "Boxing Day");
    closeListByEscape(*list, "Browse Holidays", opener);
}

// A new FTP profile's form opens in its number; then come the description, the host, the port, the user, the
// password and the default folder.
TEST_F(SavedAtOnce, AnFtpProfileTypedIntoTheFormAndSavedAtOnceKeepsEveryField) {
    ChildProcess& opener = startWindowOpener({"BrowseFTPProfiles"});
    const auto list = desktop.waitForWindow("FTP Profiles");
    ASSERT_TRUE(list) << "the FTP profile list never showed";
    const auto form = openFromList(*list, "alt+i", kAddFormTitle);
    ASSERT_TRUE(form) << "Insert opened no form";
    expectSettled(*form, "add-profile");
    typeOver("7");
    desktop.keys("Tab");
    desktop.type("Backups");
    desktop.keys("Tab");
    desktop.type("ftp.example.org");
    desktop.keys("Tab");
    typeOver("2121");
    desktop.keys("Tab");
    desktop.type("ann");
    desktop.keys("Tab");
    desktop.type("s3cret");
    desktop.keys("Tab");
    typeOver("/upload");
    expectDrawn(*form, "add-profile-typed");
    desktop.keys("alt+o");
    ASSERT_TRUE(desktop.waitUntilGone(kAddFormTitle)) << "OK left the form open";

    const auto profiles = stored<FTPProfiles>(FTPProfiles::KEYProfileCode);
    ASSERT_EQ(profiles.size(), 1u);
    EXPECT_EQ(profiles.front().ProfileCode, 7);
    EXPECT_EQ(profiles.front().Desc.str(), "Backups");
    EXPECT_EQ(profiles.front().Hostname.str(), "ftp.example.org");
    EXPECT_EQ(profiles.front().Port, 2121);
    EXPECT_EQ(profiles.front().Username.str(), "ann");
    EXPECT_EQ(PasswordCipher(folder.path()).open(profiles.front().Password.str()), "s3cret");
    EXPECT_EQ(profiles.front().DefaultFolder.str(), "/upload");
    closeListByEscape(*list, "FTP Profiles", opener);
}

// Preferences open on the tab of the General page: eight check boxes, the delay on starting, the access password
// (disabled), the calendar type, the test date and two buttons, then the days kept in the log.
TEST_F(SavedAtOnce, PreferencesTypedInAndSavedAtOnceKeepTheLastFieldTyped) {
    ChildProcess& opener = startWindowOpener({"Preferences"});
    const auto preferences = desktop.waitForWindow("Preferences");
    ASSERT_TRUE(preferences) << "Preferences never showed";
    ASSERT_TRUE(desktop.activate(*preferences)) << "Preferences";
    expectSettled(*preferences, "preferences");
    desktop.keys("Tab Tab Tab Tab Tab Tab Tab Tab Tab");
    typeOver("5");
    desktop.keys("Tab Tab Tab Tab Tab");
    typeOver("90");
    expectDrawn(*preferences, "preferences-typed");
    desktop.keys("alt+s");
    ASSERT_TRUE(desktop.waitUntilGone("Preferences")) << "Save left Preferences open";
    EXPECT_TRUE(endsCleanly(opener));

    const SettingsFile settings(folder.path());
    EXPECT_EQ(settings.read(AdminPreferences::DelayOnStarting), "5");
    EXPECT_EQ(settings.read(AdminPreferences::MaxDaysInLog), "90");
}

// A password the window could not read would be refused with "Invalid password", and the window would stay.
TEST_F(SavedAtOnce, APasswordTypedAndAcceptedByTheLoginAcceleratorAtOnceLogsIn) {
    ChildProcess* opener = nullptr;
    const auto login = openLogin(opener);
    ASSERT_TRUE(login) << "the Login window never showed";
    expectSettled(*login, "login");
    desktop.type("Tulpe 7");
    desktop.keys("alt+l");
    ASSERT_TRUE(desktop.waitUntilGone(kLoginTitle)) << "the password was refused";
    EXPECT_TRUE(endsCleanly(*opener));
}

TEST_F(SavedAtOnce, EnterOnTheFocusedLoginButtonLogsIn) {
    ChildProcess* opener = nullptr;
    const auto login = openLogin(opener);
    ASSERT_TRUE(login) << "the Login window never showed";
    desktop.type("Tulpe 7");
    desktop.keys("Tab Return");
    ASSERT_TRUE(desktop.waitUntilGone(kLoginTitle)) << "Enter on the Login button did nothing";
    EXPECT_TRUE(endsCleanly(*opener));
}

} // namespace
} // namespace desktop_test
