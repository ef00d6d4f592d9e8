// The holiday list and form used as a user uses them, headless: orders, locators, tagging, deleting the
// tagged holidays, and the recalculation of business-day alarms that closing the list sets off.
#include "ui/lists/BrowseHolidays.h"

#include "data/Alarms.h"
#include "data/Dictionary.h"
#include "data/Holidays.h"
#include "data/RecTypes.h"
#include "data/ThreadFileObjects.h"
#include "settings/Globals.h"
#include "tests/support/ProgramTest.h"
#include "tests/support/ScopedClock.h"
#include "tests/support/ScopedDateTimeFormats.h"
#include "tests/ui/lists/ImportBesideTheList.h"
#include "tests/ui/lists/StoredTexts.h"

namespace {

using core::makeDate;

// Drives the holiday list and its form through a test driver and checks both what the windows show
// and what the store holds. The fixture seeds the recurrence codes, writes holidays and alarms
// straight to their files, and fixes the clock and the date format. A test then launches the list,
// presses controls by name and compares rows, which hold the tag mark, the date and the
// description. Answers to questions are queued before the press that raises them. closeList ends
// several tests, because the business-day alarms are recalculated only as the list closes.
constexpr const char* kList = "?BROWSE:1";

// Sets the short date only and leaves the other formats at their defaults. Dates are typed and
// compared day first, so 25 December 2025 reads 25/12/2025.
core::DateTimeFormats dayMonthYear() {
    core::DateTimeFormats formats;
    formats.shortDate = "%d/%m/%Y";
    return formats;
}

// Google Test builds a new fixture for each test, so the scoped formats and clock below are in
// place before SetUp runs and are released when the test ends.
class HolidaysTest : public testing_support::ProgramTest {
protected:
    HolidaysTest() : ProgramTest(kThreadFileObjects) {}

    void SetUp() override {
        // An alarm's recurrence must be one the RecTypes file knows.
        for (std::uint16_t code = 0; code <= 15; ++code) {
            // Stores sixteen codes, 0 to 15, which cover the 14 that addFirstBusinessDayAlarm
            // uses.
            Access<RecTypes>().record() = RecTypes{code, "type"};
            ASSERT_EQ(Access<RecTypes>().insert(), store::Status::Ok);
        }
    }

    // Writes past the form, so a test can store what the form would refuse, such as a date of 0. A
    // failed ASSERT leaves only this helper, and the calling test goes on.
    void addHoliday(core::DayNumber date, const std::string& desc) {
        auto& holidays = Access<Holidays>();
        holidays.record() = Holidays{date, desc};
        ASSERT_EQ(holidays.insert(), store::Status::Ok);
    }
    // Christmas, Boxing Day and New Year, added out of order.
    void addThreeHolidays() {
        // makeDate takes month, day, year. The insertion order differs from both date order and
        // description order, so a sorted list can't come from insertion order by chance.
        addHoliday(makeDate(12, 26, 2025), "Boxing Day");
        addHoliday(makeDate(1, 1, 2026), "New Year");
        addHoliday(makeDate(12, 25, 2025), "Christmas Day");
    }
    // Reads the file in date order rather than the list's rows, so a test can tell a stored change
    // from one that is merely displayed.
    static std::vector<std::string> storedDescriptions() {
        return storedTexts(Holidays::KeyDate, &Holidays::Desc);
    }
    // Returns the new alarm's number, which nextDateOf takes to find it again. It uses EXPECT
    // because ASSERT can't be used in a function that returns a value. The fields are filled
    // between primeRecord and insert, through a reference to the file's record buffer.
    std::int32_t addFirstBusinessDayAlarm(core::DayNumber next) {
        auto& alarms = Access<Alarms>();
        EXPECT_EQ(alarms.primeRecord(), store::Status::Ok);
        Alarms& a = alarms.record();
        // The next date starts as the caller gives it, so a later difference in nextDateOf shows
        // that a recalculation has moved the alarm.
        a.FromDate = a.NextZozodDate = next;
        a.ToDate = makeDate(12, 31, 2099);
        a.RecurType = 14;
        a.RecurValue = 1;
        EXPECT_EQ(alarms.insert(), store::Status::Ok);
        return a.ZozodNo;
    }
    // Puts the number in the key field and fetches by that key, so the date comes from the stored
    // record and not from what the buffer held before.
    core::DayNumber nextDateOf(std::int32_t zozodNo) {
        auto& alarms = Access<Alarms>();
        alarms.record().ZozodNo = zozodNo;
        EXPECT_EQ(alarms.fetch(Alarms::KeyZozodNo), store::Status::Ok);
        return alarms.record().NextZozodDate;
    }
    // The form opens on the list's own thread, above the list, so the top window of that thread is
    // the form just opened.
    rt::DriverWindow openForm(rt::DriverWindow& list, std::string_view button) {
        list.press(button);
        return driver.topWindowOf(list.thread());
    }
    // Closes the list; a recalculation, when it runs, is driven to its end.
    bool closeList(rt::DriverWindow& list) {
        list.press("?CLOSE");
        bool recalculated = false;
        // Stops as soon as the recalculation window is gone and gives up after 50 ticks of 10,
        // which is 500 hundredths of a second or five seconds of driver time. If the window isn't
        // open after the press, the loop never runs and the result is false.
        for (int tick = 0; tick < 50 && driver.isOpen("ReCalcNextZozodDateForHolidays"); ++tick) {
            recalculated = true;
            driver.advanceTime(10);
        }
        EXPECT_TRUE(list.waitClosed());
        return recalculated;
    }

    ScopedDateTimeFormats formats{dayMonthYear()};
    // Noon on 14 June 2025, whatever the day on which the tests run.
    testing_support::ScopedClock clock{{makeDate(6, 14, 2025), core::makeTime(12, 0)}};
};

TEST_F(HolidaysTest, ListsByDateOrByDescriptionAndLocatesWhatIsTyped) {
    addThreeHolidays();
    // Day number 0 sorts before every real date and is shown as an empty cell, so this holiday
    // heads the list.
    addHoliday(0, "Undated"); // as an import may leave one
    auto list = driver.launch(BrowseHolidays);
    EXPECT_EQ(list.caption(), "Browse Holidays");
    EXPECT_EQ(list.rows(kList), (rt::Rows{{"", "", "Undated"},
                                          {"", "25/12/2025", "Christmas Day"},
                                          {"", "26/12/2025", "Boxing Day"},
                                          {"", "01/01/2026", "New Year"}}));
    EXPECT_EQ(list.text("?DASSHOWTAG"), "Show All");
    list.chooseTab("?TAB:2");
    // The second tab sorts by description, which brings Boxing Day to the top.
    EXPECT_EQ(list.rows(kList)[0][2], "Boxing Day");
    // Types the locator text one key at a time, as a user would. The focus is put back on the list
    // before each key.
    for (const char key : std::string("NE")) {
        list.focusOn(kList);
        list.pressKey(std::string(1, key));
    }
    // Selections count from 1 and rows from 0. By description New Year is the third row, so
    // selection 3 reads index 2.
    EXPECT_EQ(list.rows(kList)[list.selection(kList) - 1][2], "New Year");
}

TEST_F(HolidaysTest, AHolidayTypedIntoTheFormIsStoredAndShown) {
    auto list = driver.launch(BrowseHolidays);
    auto form = openForm(list, "?INSERT:3");
    EXPECT_EQ(form.procedure(), "UpdateHolidays");
    EXPECT_EQ(form.caption(), "Record Will Be Added");
    // Holds for an empty field as well as for one made up of blanks.
    EXPECT_EQ(form.value("?HOL:HOLIDAYDATE").find_first_not_of(' '), std::string::npos)
        << "a new holiday has no date yet, not the calendar's first day";
    form.type("?HOL:HOLIDAYDATE", "25/12/2025");
    form.type("?HOL:DESC", "Christmas Day");
    form.press("?OK");
    EXPECT_TRUE(form.waitClosed());
    // The list shows the new row without being reopened, and the next check confirms that the file
    // holds it too.
    EXPECT_EQ(list.rows(kList), (rt::Rows{{"", "25/12/2025", "Christmas Day"}}));
    EXPECT_EQ(storedDescriptions(), std::vector<std::string>{"Christmas Day"});

    // The calendar picks the date; a cancelled pick leaves it.
    form = openForm(list, "?CHANGE:3");
    EXPECT_EQ(form.caption(), "Record Will Be Changed");
    // Queued before the press, since the calendar asks for its date while the button is being
    // handled.
    driver.answerNext(rt::DateAnswer{makeDate(12, 24, 2025)});
    form.press("?G_CALBUTTON");
    EXPECT_EQ(form.value("?HOL:HOLIDAYDATE"), "24/12/2025");
    // An empty DateAnswer stands for a cancelled pick, so the 24th from the first pick has to
    // survive.
    driver.answerNext(rt::DateAnswer{});
    form.press("?G_CALBUTTON");
    EXPECT_EQ(form.value("?HOL:HOLIDAYDATE"), "24/12/2025");
    form.press("?OK");
    EXPECT_TRUE(form.waitClosed());
    EXPECT_EQ(list.rows(kList)[0][1], "24/12/2025");
}

// A holiday is a day: without one the form stays open, says so and stores nothing, on adding and changing.
TEST_F(HolidaysTest, TheFormRefusesAHolidayWithoutADate) {
    // Gives the Change button a row to work on. It is also the only record that may be left at the
    // end.
    addHoliday(makeDate(12, 25, 2025), "Christmas Day");
    auto list = driver.launch(BrowseHolidays);
    for (const std::string_view button : {"?INSERT:3", "?CHANGE:3"}) {
        auto form = openForm(list, button);
        // Clears the stored 25/12/2025 when changing. When adding, the field is blank already.
        form.type("?HOL:HOLIDAYDATE", "");
        form.type("?HOL:DESC", "Someday");
        driver.answerNext(rt::Button::Ok);
        form.press("?OK");
        const auto asked = driver.dialogs();
        // Must come before back(), which is undefined on an empty vector. The get_if below gives
        // null if the last dialog was not a message.
        ASSERT_FALSE(asked.empty()) << button;
        const auto* refusal = std::get_if<rt::MessageRequest>(&asked.back());
        ASSERT_NE(refusal, nullptr) << button;
        EXPECT_EQ(refusal->text, "Please enter the holiday date") << button;
        EXPECT_TRUE(form.isOpen()) << button;
        EXPECT_EQ(form.focus(), "?HOL:HOLIDAYDATE") << button;
        // Leaves the refused form without saving, so the second pass starts again from the list.
        form.press("?CANCEL");
        EXPECT_TRUE(form.waitClosed()) << button;
    }
    EXPECT_EQ(storedDescriptions(), std::vector<std::string>{"Christmas Day"});
    EXPECT_EQ(list.rows(kList), (rt::Rows{{"", "25/12/2025", "Christmas Day"}}));
}

TEST_F(HolidaysTest, TagButtonsSpaceAndAClickInTheTagColumnTagRows) {
    addThreeHolidays();
    auto list = driver.launch(BrowseHolidays);
    // Gives one character per row, top to bottom, so \"-*-\" means that only the second of three
    // rows is tagged.
    const auto tags = [&] {
        std::string marks;
        for (const auto& row : list.rows(kList))
            marks += row[0].empty() ? "-" : row[0];
        return marks;
    };
    list.chooseRow(kList, 2);
    list.press("?DASTAG");
    EXPECT_EQ(tags(), "-*-");
    EXPECT_EQ(list.selection(kList), 2) << "the selection stays on its row";
    // The arguments are row 3, column 1, both counted from 1. Column 1 holds the tag mark, so the
    // click itself tags the row.
    list.clickCell(kList, 3, 1);
    EXPECT_EQ(tags(), "-**");
    // Column 2 is the date. The click moves the selection to row 1, which the Space key below
    // relies on.
    list.clickCell(kList, 1, 2);
    EXPECT_EQ(tags(), "-**") << "a click outside the tag column only chooses the row";
    list.focusOn(kList);
    list.pressKey("Space");
    EXPECT_EQ(tags(), "***");
    list.press("?DASTAG");
    EXPECT_EQ(tags(), "-**") << "tagging a tagged row untags it";
    // Swaps tagged and untagged rows: \"-**\" becomes \"*--\".
    list.press("?DASREVTAG");
    EXPECT_EQ(tags(), "*--");
    list.press("?DASUNTAGALL");
    EXPECT_EQ(tags(), "---");
    list.press("?DASREVTAG");
    EXPECT_EQ(tags(), "***") << "reversing no tags tags every row";
    // Clears the marks left by the reversal, so the three tags checked next can only come from Tag
    // All.
    list.press("?DASUNTAGALL");
    list.press("?DASTAGALL");
    EXPECT_EQ(tags(), "***");
}

TEST_F(HolidaysTest, ShowTagsStepsThroughTaggedUntaggedAndAll) {
    addThreeHolidays();
    auto list = driver.launch(BrowseHolidays);
    EXPECT_EQ(list.control("?DASSHOWTAG").status, "Show All");
    // The button cycles from all rows to tagged, then untagged, then all again. Its text, tip and
    // status line change together.
    list.press("?DASSHOWTAG");
    EXPECT_EQ(list.text("?DASSHOWTAG"), "Showing Tagged");
    EXPECT_EQ(list.control("?DASSHOWTAG").tip, "Showing Tagged");
    EXPECT_EQ(list.control("?DASSHOWTAG").status, "Showing Tagged");
    EXPECT_TRUE(list.rows(kList).empty()) << "no row is tagged yet";
    // Two presses, through the untagged view and back to all rows. Row 2 can then be chosen, which
    // the empty tagged view would not allow.
    list.press("?DASSHOWTAG");
    list.press("?DASSHOWTAG");
    EXPECT_EQ(list.text("?DASSHOWTAG"), "Show All");

    list.chooseRow(kList, 2);
    list.press("?DASTAG");
    list.press("?DASSHOWTAG");
    EXPECT_EQ(list.rows(kList), (rt::Rows{{"*", "26/12/2025", "Boxing Day"}}));
    list.press("?DASSHOWTAG");
    EXPECT_EQ(list.text("?DASSHOWTAG"), "Showing UnTagged");
    // With Boxing Day tagged, Christmas Day and New Year remain in date order, so New Year is at
    // index 1.
    EXPECT_EQ(list.rows(kList).size(), 2u);
    EXPECT_EQ(list.rows(kList)[1][2], "New Year");
}

TEST_F(HolidaysTest, TheRightClickMenuOffersTheTagCommandsAfterTheColumnFormats) {
    addThreeHolidays();
    auto list = driver.launch(BrowseHolidays);
    list.focusOn(kList);
    // The answer names the button's control, not the text of the menu entry.
    driver.answerNext(rt::MenuAnswer{"?DASTAGALL"});
    ASSERT_TRUE(list.pressKey("MouseRight"));
    // Kept in a local because the menu pointer below points into it.
    const auto dialogs = driver.dialogs();
    const auto* menu = std::get_if<rt::MenuRequest>(&dialogs.back());
    ASSERT_NE(menu, nullptr);
    std::vector<std::string> texts;
    for (const rt::MenuChoice& choice : menu->choices)
        texts.push_back(choice.text);
    // The hide entries follow the list's three columns, and the \"-\" separates the column formats
    // from the tag commands.
    EXPECT_EQ(texts, (std::vector<std::string>{"Hide Tag", "Hide Holiday Date", "Hide Description",
                                               "Default Column Format", "-", "Tag", "Tag All", "UnTag All",
                                               "Rev Tags", "Show Tag"}));
    EXPECT_EQ(list.rows(kList)[0][0], "*") << "Tag All pressed its button";
    EXPECT_EQ(list.rows(kList)[2][0], "*");

    driver.answerNext(rt::MenuAnswer{"?DASSHOWTAG"});
    ASSERT_TRUE(list.pressKey("MouseRight"));
    EXPECT_EQ(list.text("?DASSHOWTAG"), "Showing Tagged");
}

TEST_F(HolidaysTest, ImportRunsTheWizardBesideTheListAndRecalculatesAfterIt) {
    addThreeHolidays();
    auto list = driver.launch(BrowseHolidays);
    // Row 3 exists because three holidays were added. Choosing it while the wizard waits shows
    // that the list still takes input.
    auto chooseFile = pressImport(driver, list, "?IMPORTBUTTON", 3);
    // An empty answer picks no file, yet the recalculation still follows.
    chooseFile.answer(rt::FileAnswer{});
    auto recalculation = driver.window("ReCalcNextZozodDateForHolidays");
    EXPECT_EQ(recalculation.thread(), chooseFile.thread()) << "the import recalculates when it ends";
    for (int tick = 0; tick < 50 && recalculation.isOpen(); ++tick)
        driver.advanceTime(10);
    EXPECT_TRUE(recalculation.waitClosed());
    // Pressing Import is enough to make the list recalculate on closing, even though no holiday
    // was imported.
    EXPECT_TRUE(closeList(list)) << "and so does the list that started it";
}

TEST_F(HolidaysTest, DeleteTaggedAsksFirstAndDeletesOnlyTheTaggedHolidays) {
    addThreeHolidays();
    auto list = driver.launch(BrowseHolidays);
    // Tags the first and last rows, so the holiday that must survive lies between two that are
    // deleted.
    list.chooseRow(kList, 1);
    list.press("?DASTAG");
    list.chooseRow(kList, 3);
    list.press("?DASTAG");

    driver.answerNext(rt::Button::No);
    list.press("?DELETE:2");
    // std::get throws if the last dialog was not a message, which fails the test here instead of
    // at a later comparison.
    const auto asked = std::get<rt::MessageRequest>(driver.dialogs().back());
    EXPECT_EQ(asked.text, "Do you really want to delete ALL the tagged lines?");
    EXPECT_EQ(asked.caption, "Delete Tagged");
    EXPECT_EQ(asked.defaultButton, rt::Button::No);
    // After No, all three holidays are still in the file.
    EXPECT_EQ(storedDescriptions().size(), 3u);

    driver.answerNext(rt::Button::Yes);
    list.press("?DELETE:2");
    EXPECT_EQ(storedDescriptions(), std::vector<std::string>{"Boxing Day"});
    EXPECT_EQ(list.rows(kList), (rt::Rows{{"", "26/12/2025", "Boxing Day"}}));
    EXPECT_TRUE(closeList(list)) << "deleting holidays recalculates the business-day alarms";
}

TEST_F(HolidaysTest, ClosingAfterAHolidayChangeMovesBusinessDayAlarmsAndOnlyThen) {
    // 1 March 2025 is a Saturday: the first business day of March is Monday the 3rd.
    const std::int32_t alarm = addFirstBusinessDayAlarm(makeDate(3, 3, 2025));
    auto list = driver.launch(BrowseHolidays);
    // A plain open and close is the baseline: closeList returns true below only because something
    // was done in the list.
    EXPECT_FALSE(closeList(list)) << "nothing pressed, nothing recalculated";

    list = driver.launch(BrowseHolidays);
    auto form = openForm(list, "?INSERT:3");
    // Makes Monday 3 March a holiday, so the first business day of the month moves to Tuesday the
    // 4th.
    form.type("?HOL:HOLIDAYDATE", "03/03/2025");
    form.type("?HOL:DESC", "Spring");
    form.press("?OK");
    EXPECT_TRUE(closeList(list));
    EXPECT_EQ(nextDateOf(alarm), makeDate(3, 4, 2025));
    EXPECT_EQ(lockGlobals()->AlarmsChanged, 1);

    list = driver.launch(BrowseHolidays);
    list.chooseRow(kList, 1);
    driver.answerNext(rt::Button::Yes);
    // Deleting that holiday makes the 3rd a business day again, so the alarm has to move back from
    // the 4th.
    list.press("?DELETE:3");
    EXPECT_TRUE(list.rows(kList).empty());
    EXPECT_TRUE(closeList(list));
    EXPECT_EQ(nextDateOf(alarm), makeDate(3, 3, 2025));

    list = driver.launch(BrowseHolidays);
    form = openForm(list, "?INSERT:3");
    form.press("?CANCEL");
    EXPECT_TRUE(closeList(list)) << "a cancelled form still counts as a change";
}

// A double-click or Enter on a row opens the change form without the Change button; the right-click menu
// and the keys reach the form by the list's own roads too. Each counts as a change.
TEST_F(HolidaysTest, ChangingAHolidayByDoubleClickMovesBusinessDayAlarmsWhenTheListCloses) {
    // 1 March 2025 is a Saturday: the first business day of March is Monday the 3rd.
    const std::int32_t alarm = addFirstBusinessDayAlarm(makeDate(3, 3, 2025));
    // The 10th doesn't affect the first business day, so the alarm's date of 3 March is right at
    // the start. Moving the holiday to the 3rd is what pushes the alarm to the 4th.
    addHoliday(makeDate(3, 10, 2025), "Spring");
    auto list = driver.launch(BrowseHolidays);
    list.chooseRow(kList, 1);
    // Builds the event that a double-click on the list produces and sends it directly, so neither
    // Insert nor Change is pressed. The control number is looked up from its name.
    rt::Event doubleClick;
    doubleClick.number = rt::event::Accepted;
    doubleClick.control = list.control(kList).number;
    list.send(doubleClick);
    auto form = driver.topWindowOf(list.thread());
    ASSERT_EQ(form.procedure(), "UpdateHolidays");
    form.type("?HOL:HOLIDAYDATE", "03/03/2025");
    form.press("?OK");
    ASSERT_TRUE(form.waitClosed());
    // The list must notice a change that was made without its buttons.
    EXPECT_TRUE(closeList(list));
    EXPECT_EQ(nextDateOf(alarm), makeDate(3, 4, 2025));
}

} // namespace
