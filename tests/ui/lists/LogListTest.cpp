// The alarm-log list and its entry view as a user uses them, headless: the two orders and their locators,
// the green bar, Clear Log, and every field of an entry in the view.
#include "ui/lists/BrowseLog.h"
#include "ui/lists/DisplayLogEntry.h"

#include "data/Alarms.h"
#include "data/RecTypes.h"
#include "data/ThreadFileObjects.h"
#include "data/ZozodLog.h"
#include "engine/CheckAlarms.h"
#include "engine/FiringMark.h"
#include "engine/GetNextZozod.h"
#include "settings/Globals.h"
#include "tests/support/AlarmDueSoon.h"
#include "tests/support/ProgramTest.h"
#include "tests/support/ScopedClock.h"
#include "tests/support/ScopedDateTimeFormats.h"
#include "tests/ui/lists/ListQuery.h"

namespace {

// Checks the alarm-log list, the view of one entry and the split of a file size into units. The
// fixture writes log entries straight to their file, and tests launch the list, act on it by
// control name and compare the rows or the stored entries. Entry dates are offsets from this day,
// 10 June 2023, so the expected texts follow from it. The green bar is a setting shared through
// the globals, so the fixture sets it before a test and restores the defaults after it. The last
// test moves the driver's time forward to reach the view's timer.
const core::DayNumber kDay = core::makeDate(6, 10, 2023);

// Entries can be added while a list is open, but the list shows them only once it is read again.
class LogListTest : public testing_support::ProgramTest {
protected:
    LogListTest() : ProgramTest(kThreadFileObjects) {}

    // Stores the recurrence codes 0 to 15 and turns the green bar off, so rows keep their own
    // colours unless a test asks for the bar.
    void SetUp() override {
        for (std::uint16_t code = 0; code <= 15; ++code) {
            Access<RecTypes>().record() = RecTypes{code, "type"};
            ASSERT_EQ(Access<RecTypes>().insert(), store::Status::Ok);
        }
        lockGlobals()->settings.FgTurnOffUseGreenBar = 1;
    }
    // The settings outlive the fixture, so they go back to their defaults here. Otherwise a colour
    // set by one test would reach the next.
    void TearDown() override { lockGlobals()->settings = {}; }

    // Fills the usual fields first and then lets `shape` change or add others before the insert. A
    // failed ASSERT ends only this helper, not the calling test.
    void addEntry(core::DayNumber day, int hour, std::int32_t zozodNo, std::string desc,
                  const std::function<void(ZozodLog&)>& shape = {}) {
        auto& log = Access<ZozodLog>();
        ASSERT_EQ(log.primeRecord(), store::Status::Ok);
        log.record().LogDate = day;
        log.record().LogTime = core::makeTime(hour, 0);
        log.record().ZozodNo = zozodNo; // no such alarm: entries outlive their alarms
        log.record().LogDesc = desc;
        log.record().ActionDesc = "Pop Up";
        // An empty std::function throws when called, and the default argument is an empty one.
        if (shape)
            shape(log.record());
        ASSERT_EQ(log.insert(), store::Status::Ok);
    }

    // Date, time, description and alarm number of each shown row.
    static rt::Rows shown(const rt::DriverWindow& list) {
        // Keeps the first four of the list's nine columns, so the comparisons stay short.
        rt::Rows rows;
        for (const auto& row : list.rows("?BROWSE:1"))
            rows.push_back({row[0], row[1], row[2], row[3]});
        return rows;
    }

    // Counts by reading the file from the start of its date and time order, independently of the
    // list. A status other than Ok ends the count.
    int storedEntries() {
        int count = 0;
        auto& log = Access<ZozodLog>();
        EXPECT_EQ(log.setOrder(ZozodLog::KEYLogDateLogTime), store::Status::Ok);
        while (log.next() == store::Status::Ok)
            ++count;
        return count;
    }

    const ScopedDateTimeFormats formats{dayMonthYearFormats()};
    // Nine o'clock on 15 June 2023, later than every entry these tests add.
    testing_support::ScopedClock clock{{kDay + 5, core::makeTime(9, 0)}};
};

TEST_F(LogListTest, ListsNewestFirstOrByAlarmAndLocatesOnTheTabsFirstColumn) {
    // The newest entry is added second, so newest first is neither the insertion order nor its
    // reverse.
    addEntry(kDay, 9, 7, "Zozod fired");
    addEntry(kDay + 1, 8, 3, "Test Zozod fired");
    addEntry(kDay, 10, 3, "Skip Missed Zozod");
    auto list = driver.launch(BrowseLog);
    EXPECT_EQ(list.caption(), "Browse the ZozodLog File");
    EXPECT_EQ(list.statusText(1), "Browsing Records");
    EXPECT_FALSE(list.visible("?SELECT:2"));
    EXPECT_EQ(list.control("?BROWSE:1").columns.size(), 9u);
    EXPECT_EQ(shown(list), (rt::Rows{{"11/06/2023", "8:00AM", "Test Zozod fired", "3"},
                                     {"10/06/2023", "10:00AM", "Skip Missed Zozod", "3"},
                                     {"10/06/2023", "9:00AM", "Zozod fired", "7"}}));

    list.chooseTab("?TAB:3");
    // The alarm numbers run 3, 3, 7, and the two entries of alarm 3 stand newest first. With these
    // entries the result equals the date order, so the key press below is what tells the tabs
    // apart.
    EXPECT_EQ(shown(list), (rt::Rows{{"11/06/2023", "8:00AM", "Test Zozod fired", "3"},
                                     {"10/06/2023", "10:00AM", "Skip Missed Zozod", "3"},
                                     {"10/06/2023", "9:00AM", "Zozod fired", "7"}}));
    list.focusOn("?BROWSE:1");
    // On this tab the locator works on the alarm number, so 7 goes to the last row. The selection
    // counts from 1, hence the minus one in the next line.
    EXPECT_TRUE(list.pressKey("7"));
    EXPECT_EQ(list.rows("?BROWSE:1")[list.selection("?BROWSE:1") - 1][2], "Zozod fired");

    list.chooseTab("?TAB:2");
    EXPECT_EQ(shown(list)[0][2], "Test Zozod fired");
}

TEST_F(LogListTest, AnEntryWithoutADateShowsItEmpty) {
    addEntry(0, 9, 7, "Imported without a date");
    auto list = driver.launch(BrowseLog);
    EXPECT_EQ(shown(list), (rt::Rows{{"", "9:00AM", "Imported without a date", "7"}}));
}

TEST_F(LogListTest, TheGreenBarColoursEverySecondRowOnlyWhenItIsTurnedOn) {
    for (int i = 0; i < 4; ++i)
        addEntry(kDay, 8 + i, i, "Zozod fired");
    // The setting turns the bar off, so 0 is the pass with colours and 1 the pass without.
    for (const int turnedOff : {0, 1}) {
        lockGlobals()->settings.FgTurnOffUseGreenBar = turnedOff;
        // The colour is stored as text and must reach the cells as the number 14024661.
        lockGlobals()->settings.GreenBarColour = "14024661";
        auto list = driver.launch(BrowseLog);
        const auto rows = list.listRows("?BROWSE:1");
        ASSERT_EQ(rows.size(), 4u);
        for (std::size_t row = 0; row < rows.size(); ++row)
            for (const rt::Cell& cell : rows[row].cells) {
                // The index counts from 0, so an odd index means the second and fourth rows as the
                // user sees them.
                const rt::Colour expected = turnedOff == 0 && row % 2 == 1 ? 14024661 : rt::kOwnColour;
                EXPECT_EQ(cell.colours.background, expected)
                    << "row " << row + 1 << " turned off " << turnedOff;
                EXPECT_EQ(cell.colours.text, rt::kOwnColour);
            }
        // Closes the list so that the next pass launches a new one under the changed setting.
        list.press("?CLOSE");
        ASSERT_TRUE(list.waitClosed());
    }
}

TEST_F(LogListTest, ClearLogAsksFirstThenEmptiesTheLogWhichTakesNewEntriesAfterwards) {
    addEntry(kDay, 9, 1, "Zozod fired");
    addEntry(kDay, 10, 2, "Zozod fired");
    auto list = driver.launch(BrowseLog);

    list.press("?BUTTON4");
    // Takes the question while it is still open, so its text, icon and default button can be
    // checked before No is given.
    auto question = driver.nextDialog();
    ASSERT_TRUE(question.message());
    EXPECT_EQ(question.message()->caption, "Clear Log File");
    EXPECT_EQ(question.message()->text, "This will permanently delete all entries in the log. Are you sure?");
    EXPECT_EQ(question.message()->icon, rt::Icon::Exclamation);
    EXPECT_EQ(question.message()->defaultButton, rt::Button::No);
    question.answer(rt::Button::No);
    EXPECT_EQ(list.rows("?BROWSE:1").size(), 2u);
    // After No, both the list and the file still hold the two entries.
    EXPECT_EQ(storedEntries(), 2);

    driver.answerNext(rt::Button::Yes);
    list.press("?BUTTON4");
    EXPECT_TRUE(list.rows("?BROWSE:1").empty());
    EXPECT_EQ(storedEntries(), 0);
    // The two dialogs are the question answered No and the one answered Yes, so no message follows
    // the clearing.
    EXPECT_EQ(driver.dialogs().size(), 2u); // nothing claims more than was done

    addEntry(kDay + 2, 9, 3, "Zozod fired");
    list.chooseTab("?TAB:3"); // the list shows new entries when it is read again
    EXPECT_EQ(shown(list), (rt::Rows{{"12/06/2023", "9:00AM", "Zozod fired", "3"}}));
}

TEST_F(LogListTest, TheQueryFiltersTheListAndExportOpensOnTheListsThread) {
    addEntry(kDay, 9, 7, "Zozod fired");
    addEntry(kDay + 1, 9, 8, "Zozod tested");
    addEntry(kDay + 2, 9, 7, "Zozod skipped");
    auto list = driver.launch(BrowseLog);
    EXPECT_EQ(list.statusText(1), "Browsing Records");
    // Column 3 counted from 0 is the fourth, the alarm number. Two of the three entries belong to
    // alarm 7, and they stay newest first.
    askListQuery(driver, list, 3, "Zozod No:", "7");
    ASSERT_EQ(list.rows("?BROWSE:1").size(), 2u);
    EXPECT_EQ(list.rows("?BROWSE:1")[0][2], "Zozod skipped");
    EXPECT_EQ(list.rows("?BROWSE:1")[1][2], "Zozod fired");

    list.press("?EXPORTBUTTON");
    // The export window opens on the list's thread and covers the list. Once it is closed, the
    // list is the top window again.
    auto exportWindow = driver.topWindowOf(list.thread());
    EXPECT_EQ(exportWindow.procedure(), "ExportLogWindow");
    exportWindow.closeBox();
    EXPECT_TRUE(exportWindow.waitClosed());
    EXPECT_EQ(driver.topWindowOf(list.thread()).procedure(), "BrowseLog");
}

// Needs no fixture, since the function works on its argument alone. For example, 1049601 is
// 1048576 + 1024 + 1, giving one of each unit, and 3146751 is 3 * 1048576 + 1023, giving 3, 0 and
// 1023.
TEST(WatchFileSize, SplitsKilobytesIntoWholeUnits) {
    const struct {
        std::int64_t kilobytes;
        SizeInUnits size;
    } cases[] = {
        {0, {0, 0, 0}}, {1, {0, 0, 1}}, {1024, {0, 1, 0}}, {1049601, {1, 1, 1}}, {3146751, {3, 0, 1023}}};
    for (const auto& c : cases)
        EXPECT_EQ(SplitWatchFileSize(c.kilobytes), c.size) << c.kilobytes;
}

TEST_F(LogListTest, TheEntryViewShowsEveryFieldWithTheEmailPromptsOnlyForAnEmail) {
    addEntry(kDay, 9, 12, "Zozod fired", [](ZozodLog& entry) {
        entry.Action = 3;
        entry.ActionDesc = "Send Email";
        // Angle brackets, an ampersand and quotes must come through to the view unchanged, not be
        // taken as markup.
        entry.Parameters = "Minutes <draft> & \"notes\"";
        entry.WorkDirectory = "ann@example.org";
        entry.SoundFile = "/home/ann/minutes.odt";
        // One gigabyte, one megabyte and one kilobyte, so each of the three unit fields reads 1.
        entry.WatchFileEnteredSize = 1049601;
        entry.WatchFileCondition = 5;
        entry.DaysOfWeek = {1, 0, 1, 0, 1, 0, 0};
        entry.FgPlaySound = 1;
        // The literal is split because a hex escape takes in every hex digit that follows. Without
        // the break, the \"e\" would become part of \\x9F. The bytes are UTF-8.
        entry.Note = "Gr\xC3\xBC\xC3\x9F"
                     "e \xE2\x82\xAC";
    });
    // An hour older than the email entry, so it is the second row.
    addEntry(kDay, 8, 13, "Zozod fired", [](ZozodLog& entry) { entry.Action = 1; });
    auto list = driver.launch(BrowseLog);

    // No row has been chosen yet, so the view opens on the first one, the email entry.
    list.press("?DISPLAYLOGENTRYBUTTON");
    auto email = driver.window("DisplayLogEntry");
    EXPECT_EQ(email.caption(), "Display Log Entry");
    EXPECT_EQ(email.text("?ALOG:PARAMETERS:PROMPT"), "Subject:");
    EXPECT_EQ(email.text("?ALOG:WORKDIRECTORY:PROMPT"), "To Email Address:");
    EXPECT_EQ(email.text("?ALOG:SOUNDFILE:PROMPT"), "Attachment:");
    EXPECT_EQ(email.value("?ALOG:PARAMETERS"), "Minutes <draft> & \"notes\"");
    EXPECT_EQ(email.value("?ALOG:ZOZODNO"), "12");
    EXPECT_EQ(email.value("?ALOG:LOGDATE"), "10/06/2023");
    for (const char* noDate : {"?ALOG:FROMDATE", "?ALOG:TODATE", "?ALOG:NEXTZOZODDATE"})
        EXPECT_EQ(email.value(noDate), "") << noDate << ": a date of 0 is no date";
    for (const char* unit : {"?GB", "?MB", "?KB"})
        EXPECT_EQ(email.value(unit), "1") << unit;
    EXPECT_EQ(email.value("?ALOG:WATCHFILECONDITION"), "5");
    EXPECT_EQ(email.value("?ALOG:NOTE"), "Gr\xC3\xBC\xC3\x9F"
                                         "e \xE2\x82\xAC");
    // The control names count from 1, so _1 shows the first element, which is 1, and _2 the
    // second, which is 0.
    EXPECT_TRUE(email.checked("?ALOG:DAYSOFWEEK_1"));
    EXPECT_FALSE(email.checked("?ALOG:DAYSOFWEEK_2"));
    EXPECT_TRUE(email.checked("?ALOG:FGPLAYSOUND"));
    EXPECT_TRUE(email.control("?ALOG:PARAMETERS").readOnly);
    email.press("?CLOSE");
    ASSERT_TRUE(email.waitClosed());

    list.chooseRow("?BROWSE:1", 2);
    list.press("?DISPLAYLOGENTRYBUTTON");
    auto program = driver.window("DisplayLogEntry");
    EXPECT_EQ(program.value("?ALOG:ZOZODNO"), "13");
    // The same three fields carry other prompts for action 1 than for the email.
    EXPECT_EQ(program.text("?ALOG:PARAMETERS:PROMPT"), "Program");
    EXPECT_EQ(program.text("?ALOG:WORKDIRECTORY:PROMPT"), "Directory:");
    EXPECT_EQ(program.text("?ALOG:SOUNDFILE:PROMPT"), "Sound File:");
    for (const char* unit : {"?GB", "?MB", "?KB"})
        EXPECT_EQ(program.value(unit), "") << unit; // a zero is blank
    program.closeBox();
    EXPECT_TRUE(program.waitClosed());
}

TEST_F(LogListTest, WhileTheEntryViewIsOpenItsTimerAlsoFindsADueAlarm) {
    addEntry(kDay, 9, 1, "Zozod fired");
    // A negative offset makes the alarm due already, so only the timer stands between it and being
    // taken.
    const std::int32_t due = testing_support::addAlarmDueIn(-60);
    ASSERT_NE(due, 0);
    (void)GetNextZozod();
    auto list = driver.launch(BrowseLog);
    list.press("?DISPLAYLOGENTRYBUTTON");
    auto view = driver.window("DisplayLogEntry");

    // Time is counted in hundredths of a second, so this stops one step short of the fifteen
    // seconds. The alarm must still be untouched.
    driver.advanceTime(1499);
    Access<Alarms>().record().ZozodNo = due;
    ASSERT_EQ(Access<Alarms>().fetch(Alarms::KeyZozodNo), store::Status::Ok);
    EXPECT_EQ(Access<Alarms>().record().FgDone, 0);
    driver.advanceTime(1); // fifteen seconds
    // The timer has taken the alarm and left a mark with its number. FgDone is checked only after
    // the next step.
    const std::optional<FiringMark> marked = ReadFiringMark();
    ASSERT_TRUE(marked) << "the due alarm was not taken on the list's thread";
    EXPECT_EQ(marked->zozodNo, due);
    WriteTakenAfterAction({}); // what Main does once it has started the alarm's action
    // Fetched again by the same number, so the check sees FgDone as stored now and not the 0 read
    // earlier.
    ASSERT_EQ(Access<Alarms>().fetch(Alarms::KeyZozodNo), store::Status::Ok);
    EXPECT_EQ(Access<Alarms>().record().FgDone, 1);
    view.press("?CLOSE");
}

} // namespace
