// The to-do list and its item form as a user uses them, headless: order, quick and advanced filters, the
// form's priming, checks and messages, related files, and a new item on a thread of its own.
#include "ui/lists/BrowseToDoList.h"
#include "ui/lists/ToDoQuickFilters.h"
#include "ui/lists/UpdateToDoItems.h"

#include "data/ThreadFileObjects.h"
#include "data/ToDoCats.h"
#include "data/ToDoItems.h"
#include "platform/framework/FileDrop.h"
#include "platform/os/testing/FakeOsServices.h"
#include "settings/Globals.h"
#include "settings/SettingsFile.h"
#include "settings/SettingsKeys.h"
#include "tests/support/ProgramTest.h"
#include "tests/support/ScopedClock.h"
#include "tests/support/ScopedDateTimeFormats.h"

namespace {

// The fixture's clock stands at this date, and most items fall due on it. In the day-month-year
// format the fixture sets up it reads 14/06/2023, and kToday - 1 reads 13/06/2023; with a day
// above 12, a swapped day and month would show.
const core::DayNumber kToday = core::makeDate(6, 14, 2023);
// Markup characters, quotes and two- and three-byte UTF-8 characters in one note, to prove that
// storing, listing and editing leave text alone. The literal has to be split after \x9F: a hex
// escape takes in all the hex digits that follow, so the letter e would otherwise become part of
// it.
const std::string kAwkwardNote = "Pay <bills> & \"rent\" Gr\xC3\xBC\xC3\x9F"
                                 "e \xE2\x82\xAC";

// Builds a record in memory without touching the file, so the filter function can be tried without
// the fixture.
ToDoItems item(std::uint16_t percentage, std::string category = "") {
    ToDoItems made;
    made.PercentageComplete = percentage;
    made.Category = category;
    return made;
}

// The rows sit on the borders of each status: 0 % is a new job, 1 and 99 are in progress, 99 is
// still outstanding and 100 is completed. An empty or unknown status lets an item through, as do
// an empty category and ".All". Trailing blanks in the category are ignored but case is not. Both
// filters must agree: in the last row the category matches, yet 0 % is not "Completed", so the
// item is held back.
TEST(ToDoQuickFilters, StatusAndCategoryDecideWhichItemsShow) {
    const struct {
        ToDoItems item;
        std::string status;
        std::string category;
        bool passes;
    } cases[] = {
        {item(0), "New Jobs", "", true},
        {item(1), "New Jobs", "", false},
        {item(1), "In Progress", "", true},
        {item(99), "In Progress", "", true},
        {item(0), "In Progress", "", false},
        {item(100), "In Progress", "", false},
        {item(99), "Outstanding", "", true},
        {item(100), "Outstanding", "", false},
        {item(100), "Completed", "", true},
        {item(99), "Completed", "", false},
        {item(100), "All", "", true},
        {item(50), "", "", true},
        {item(50), "Nonsense", "", true},
        {item(50, "Work"), "", ".All", true},
        {item(50, "Work"), "", "Work   ", true},
        {item(50, "Work"), "", "Home", false},
        {item(50, "Work"), "", "work", false}, // compared exactly
        {item(0, "Work"), "Completed", "Work", false},
    };
    // A failing row doesn't stop the rest, and the streamed values tell which row it was.
    for (const auto& c : cases)
        EXPECT_EQ(ToDoQuickFilterPasses(c.item, c.status, c.category), c.passes)
            << c.item.PercentageComplete << " " << c.item.Category.str() << " / " << c.status << " / "
            << c.category;
}

// Runs the list against item and category files reached through Access<>, with the clock, the date
// formats and the shell under the test's control. A test first fills the files, then opens the
// list, acts on its controls through the driver and compares either the rows shown or, through
// stored(), the records in the file.
class ToDoListTest : public testing_support::ProgramTest {
protected:
    ToDoListTest() : ProgramTest(kThreadFileObjects) {}
    // The globals outlive a single test, so settings left in them, such as chosen filters, would
    // carry over into the next one.
    void TearDown() override { lockGlobals()->settings = {}; }

    // Primes the record first and then sets the fields, so that the arguments win over whatever
    // priming put there. A failed ASSERT leaves this helper but not the calling test, which would
    // go on with fewer items.
    void addItem(core::DayNumber due, int hour, std::string priority, std::uint16_t percentage,
                 std::string category, std::string note, std::string related = "") {
        auto& items = Access<ToDoItems>();
        ASSERT_EQ(items.primeRecord(), store::Status::Ok);
        items.record().DateDue = due;
        items.record().TimeDue = core::makeTime(hour, 0);
        items.record().Priority = priority;
        items.record().PercentageComplete = percentage;
        items.record().Category = category;
        items.record().Note = note;
        items.record().RelatedFile = related;
        items.record().DateAdded = kToday; // as the form adds them
        items.record().TimeAdded = core::makeTime(9, 30);
        ASSERT_EQ(items.insert(), store::Status::Ok);
    }

    // The order of calls matters to the tests: the form offers categories in the order they were
    // added, while the list's category filter offers them sorted.
    void addCategory(const std::string& description) {
        Access<ToDoCats>().record().DESCRIPTION = description;
        ASSERT_EQ(Access<ToDoCats>().insert(), store::Status::Ok);
    }

    // Three items due together (sorted by priority letter) and one earlier one.
    void addFourItems() {
        // Added out of display order, so a list that merely kept file order would fail. Shown,
        // they are row 1 the 99 % Garden item of the day before, row 2 "high one", row 3 "low one"
        // and row 4 "normal one": the letters sort H, L, N, which puts low before normal. The
        // tests choose rows by these positions.
        addItem(kToday, 10, "N", 0, "Home", "normal one");
        addItem(kToday, 10, "H", 50, "Work", "high one", "https://example.org/plan");
        addItem(kToday, 10, "L", 100, "Work", "low one");
        addItem(kToday - 1, 17, "N", 99, "Garden", kAwkwardNote);
    }

    // The list runs on a thread started by the driver, and a form opened from it shares that
    // thread; this is why tests find the form with topWindowOf(list.thread()). Files opened from
    // the list end up as requests in the fixture's shell.
    rt::DriverWindow openList() {
        return driver.launch([this] { BrowseToDoList(shell); });
    }

    // Returns the fourth cell, the note, of the rows in display order, so one comparison checks
    // both which items show and how they are sorted. at() throws on a row that is too short
    // instead of reading past its end.
    static std::vector<std::string> notes(const rt::DriverWindow& list) {
        std::vector<std::string> shown;
        for (const auto& row : list.rows("?BROWSE:1"))
            shown.push_back(row.at(3));
        return shown;
    }

    // Reads the file itself, not the window, by due date, due time and priority. That is the
    // list's own order, so with the four items stored()[1] is the item in row 2. The loop ends at
    // the first status other than Ok. An ASSERT can't be used here because the method returns a
    // value.
    std::vector<ToDoItems> stored() {
        std::vector<ToDoItems> all;
        auto& items = Access<ToDoItems>();
        EXPECT_EQ(items.setOrder(ToDoItems::KeyDateTimeDuePriority), store::Status::Ok);
        while (items.next() == store::Status::Ok)
            all.push_back(items.record());
        return all;
    }

    const ScopedDateTimeFormats formats{dayMonthYearFormats()};
    // Held at 09:30 so that the due moment a new form proposes and the moment an item was added
    // can be compared with fixed texts.
    testing_support::ScopedClock clock{{kToday, core::makeTime(9, 30)}};
    os::testing::FakeShellOpener shell;
};

// A row has nine cells: date due, time due, percentage, note, an icon cell without text, priority,
// category, date added and time added.
TEST_F(ToDoListTest, ItemsShowByDueMomentThenPriorityLetterWithTheirCellsAndIcons) {
    addFourItems();
    auto list = openList();
    EXPECT_EQ(list.caption(), "To Do List");
    EXPECT_EQ(list.statusText(1), "Browsing the ToDoItems file");
    const rt::Rows rows = list.rows("?BROWSE:1");
    // Must stop the test when it fails, as the rows are indexed below.
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[0], (std::vector<std::string>{"13/06/2023", "17:00", "99%", kAwkwardNote, "", "N",
                                                 "Garden", "14/06/2023", "09:30"}));
    EXPECT_EQ(notes(list), (std::vector<std::string>{kAwkwardNote, "high one", "low one", "normal one"}));
    EXPECT_EQ(rows[3][2], ""); // 0 % is blank
    // rows() gives the texts, so the icons need listRows(). Cell 4 shows a pushpin for "high one",
    // which has a related file, and the blank icon for the first item, which has none.
    const auto cells = list.listRows("?BROWSE:1");
    EXPECT_EQ(cells[1].cells[4].icon, "Pushpin.ico");
    EXPECT_EQ(cells[0].cells[4].icon, "Blank.ico");

    // chooseRow() counts from 1 while the vectors count from 0: row 2 here is rows[1], "high one".
    // The related file shown beside the list has to follow the selection, and become empty again
    // when the chosen item has none.
    list.chooseRow("?BROWSE:1", 2);
    EXPECT_EQ(list.value("?TOM:RELATEDFILE"), "https://example.org/plan");
    list.chooseRow("?BROWSE:1", 3);
    EXPECT_EQ(list.value("?TOM:RELATEDFILE"), "");
    list.focusOn("?BROWSE:1");
    EXPECT_TRUE(list.pressKey("Home"));
    EXPECT_EQ(list.selection("?BROWSE:1"), 1);
}

// A day number of 0 means no date and must show as an empty cell, not as some early calendar date.
// Both dates are set to 0 after priming, so that a primed date can't remain.
TEST_F(ToDoListTest, AnItemWithoutDatesShowsThemEmpty) {
    auto& items = Access<ToDoItems>();
    ASSERT_EQ(items.primeRecord(), store::Status::Ok);
    items.record().DateDue = 0;
    items.record().DateAdded = 0;
    items.record().Priority = "N";
    items.record().Note = "some day";
    ASSERT_EQ(items.insert(), store::Status::Ok);
    auto list = openList();
    const rt::Rows rows = list.rows("?BROWSE:1");
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0][0], "") << "date due";
    EXPECT_EQ(rows[0][3], "some day");
    EXPECT_EQ(rows[0][7], "") << "date added";
}

// The category choices come sorted behind ".All", although "Work" was added before "Garden".
TEST_F(ToDoListTest, QuickFiltersNarrowTheListAtOnceAndAreKeptForTheNextOpening) {
    addCategory("Work");
    addCategory("Garden");
    addFourItems();
    auto list = openList();
    EXPECT_EQ(list.control("?FILTERCAT").choices, (std::vector<rt::Choice>{{".All"}, {"Garden"}, {"Work"}}));
    EXPECT_EQ(notes(list).size(), 4u);

    // The choices combine. In Progress keeps the 99 % and 50 % items, Work then leaves the 50 %
    // one, and changing the status to Completed swaps it for the 100 % item, still within Work.
    list.choose("?FILTERCOMPLETE", "In Progress");
    EXPECT_EQ(notes(list), (std::vector<std::string>{kAwkwardNote, "high one"}));
    list.choose("?FILTERCAT", "Work");
    EXPECT_EQ(notes(list), (std::vector<std::string>{"high one"}));
    list.choose("?FILTERCOMPLETE", "Completed");
    EXPECT_EQ(notes(list), (std::vector<std::string>{"low one"}));
    list.press("?CLOSE");
    ASSERT_TRUE(list.waitClosed());

    // Read once the window has closed, through an object made at that point, to show that the
    // choices reached the settings and not just the window.
    const SettingsFile settings(folder.path());
    EXPECT_EQ(settings.read(ToDoList::FilterComplete), "Completed");
    EXPECT_EQ(settings.read(ToDoList::FilterCat), "Work");
    auto again = openList();
    EXPECT_EQ(again.value("?FILTERCOMPLETE"), "Completed");
    EXPECT_EQ(notes(again), (std::vector<std::string>{"low one"}));
    again.choose("?FILTERCAT", ".All");
    again.choose("?FILTERCOMPLETE", "All");
    EXPECT_EQ(notes(again).size(), 4u);
}

// Row 2, column 7, both counted from 1, is the category of "high one", so dropping it makes the
// condition Category = Work. The list is compared after Apply.
TEST_F(ToDoListTest, ACellDraggedOntoTheDataFilterNarrowsTheListWhenApplied) {
    addFourItems();
    auto list = openList();
    EXPECT_FALSE(list.enabled("?CHECKCASE"));
    list.dragCell("?BROWSE:1", 2, 7, "?FILTERLIST"); // "Category;Work"
    EXPECT_EQ(list.rows("?FILTERLIST")[0], (std::vector<std::string>{"Category", "=", "Work", "AND"}));
    list.press("?BTNAPPLY");
    EXPECT_EQ(notes(list), (std::vector<std::string>{"high one", "low one"}));
    list.choose("?FILTERCOMPLETE", "Outstanding"); // the quick filters narrow it further
    EXPECT_EQ(notes(list), (std::vector<std::string>{"high one"}));
    // Reset removes the dragged condition but leaves the quick filter standing: the items at 99,
    // 50 and 0 % come back, while "low one" at 100 % stays out because Outstanding is still
    // chosen.
    list.press("?BTNRESET");
    EXPECT_EQ(notes(list), (std::vector<std::string>{kAwkwardNote, "high one", "normal one"}));
}

// Follows one item from the primed form through a refused value to the list row and the stored
// record.
TEST_F(ToDoListTest, AnAddedItemIsPrimedCheckedSavedAndShown) {
    addCategory("Work");
    auto list = openList();
    list.press("?INSERT:4");
    auto form = driver.topWindowOf(list.thread());
    EXPECT_EQ(form.procedure(), "UpdateToDoItems");
    EXPECT_EQ(form.caption(), "Dalmo Zozod To Do List - Add");
    EXPECT_EQ(form.value("?TOM:PRIORITY"), "N");
    EXPECT_EQ(form.value("?TOM:DATEDUE"), "14/06/2023");
    EXPECT_EQ(form.value("?TOM:TIMEDUE"), "09:30");
    EXPECT_EQ(form.control("?TOM:CATEGORY").choices, std::vector<rt::Choice>{{"Work"}});
    // Half-hour steps over a day give 24 * 2 = 48 choices, the second being 00:30.
    const auto times = form.control("?TOM:TIMEDUE").choices;
    ASSERT_EQ(times.size(), 48u);
    EXPECT_EQ(times[1].text, "00:30");

    // The value is refused as soon as it is typed, not at OK. The message has to be answered
    // before the form goes on, and the focus stays on the field so the user can correct it.
    form.type("?TOM:PERCENTAGECOMPLETE", "150");
    auto range = driver.nextDialog();
    ASSERT_TRUE(range.message());
    EXPECT_EQ(range.message()->caption, "Range Error");
    range.answer(rt::Button::Ok);
    EXPECT_EQ(form.focus(), "?TOM:PERCENTAGECOMPLETE");

    form.type("?TOM:PERCENTAGECOMPLETE", "40");
    form.type("?TOM:NOTE", kAwkwardNote);
    form.type("?TOM:CATEGORY", "Work");
    // The first radio button stands for "H", as the row shows later. The due time is not touched,
    // so the primed 09:30 is what gets saved.
    form.chooseRadio("?TOM:PRIORITY:RADIO1");
    form.type("?TOM:DATEDUE", "20/06/2023");
    form.press("?OK");
    ASSERT_TRUE(form.waitClosed());

    EXPECT_EQ(list.rows("?BROWSE:1"), (rt::Rows{{"20/06/2023", "09:30", "40%", kAwkwardNote, "", "H", "Work",
                                                 "14/06/2023", "09:30"}}));
    const auto items = stored();
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0].Note, kAwkwardNote);
    EXPECT_EQ(items[0].DateAdded, kToday);
    EXPECT_EQ(items[0].PercentageComplete, 40);
}

// Cancel must leave the file as it was, although the form's field was changed.
TEST_F(ToDoListTest, ModifyDeleteAndCancelKeepToTheirRequests) {
    addFourItems();
    auto list = openList();
    list.chooseRow("?BROWSE:1", 2);
    list.press("?CHANGE:4");
    auto form = driver.topWindowOf(list.thread());
    EXPECT_EQ(form.caption(), "Dalmo Zozod To Do List - Modify");
    EXPECT_EQ(form.value("?TOM:NOTE"), "high one");
    form.type("?TOM:NOTE", "changed");
    form.press("?CANCEL");
    ASSERT_TRUE(form.waitClosed());
    EXPECT_EQ(stored()[1].Note, "high one");

    // Row 2 is still selected after the cancelled change, so this deletes "high one". Deleting
    // asks its question directly, without opening the form.
    list.press("?DELETE:4");
    auto question = driver.nextDialog();
    ASSERT_TRUE(question.message());
    EXPECT_EQ(question.message()->text, "Are you sure you want to delete the highlighted record?");
    EXPECT_FALSE(driver.isOpen("UpdateToDoItems"));
    question.answer(rt::Button::Yes);
    EXPECT_EQ(notes(list), (std::vector<std::string>{kAwkwardNote, "low one", "normal one"}));
    EXPECT_EQ(stored().size(), 3u);
}

// The first path holds blanks and a semicolon, which a command line would split. It must reach the
// shell as a single target with just its trailing blanks removed, and as a request that may not
// start programs. The item due at 09:00 is row 1, which is selected when the list opens.
TEST_F(ToDoListTest, TheRelatedFileOpensAsOneArgumentAndAnEmptyOneOpensNothing) {
    addItem(kToday, 9, "N", 0, "", "plan", "/home/ann/plan; rm -rf ~.odt  ");
    addItem(kToday, 10, "N", 0, "", "nothing to open");
    auto list = openList();
    list.press("?OPENRELATEDFILEBUTTON");
    ASSERT_EQ(shell.requests.size(), 1u);
    EXPECT_EQ(shell.requests[0].target, "/home/ann/plan; rm -rf ~.odt");
    EXPECT_FALSE(shell.requests[0].startsPrograms);

    // The second item has no related file, so the count of requests stays at 1.
    list.chooseRow("?BROWSE:1", 2);
    list.press("?OPENRELATEDFILEBUTTON");
    EXPECT_EQ(shell.requests.size(), 1u);

    list.press("?CHANGE:4");
    auto form = driver.topWindowOf(list.thread());
    // The form's button opens what is in the field now, before it is saved.
    form.type("?TOM:RELATEDFILE", "https://example.org/?a=1&b=2");
    form.press("?BUTTON5");
    ASSERT_EQ(shell.requests.size(), 2u);
    EXPECT_EQ(shell.requests[1].target, "https://example.org/?a=1&b=2");
    // The answer is laid ready before the press that asks for a file; the chosen path then
    // replaces the address in the field.
    driver.answerNext(rt::FileAnswer{{"/home/ann/chosen.txt"}});
    form.press("?LOOKUPFILE");
    EXPECT_EQ(form.value("?TOM:RELATEDFILE"), "/home/ann/chosen.txt");
    form.press("?CANCEL");
}

// Here there is no list: the thread's first parameter carries the request and the form is the
// window it opens. Closing the form ends the thread, which the test waits for before it reads the
// file.
TEST_F(ToDoListTest, ANewItemOnAThreadOfItsOwnComesFromItsParameterReadyToAdd) {
    const auto thread = driver.start(
        [this](const std::string& request, const std::string&) { UpdateToDoItemsOnItsOwn(request, shell); },
        kNewToDoItemRequest);
    auto form = driver.topWindowOf(thread);
    EXPECT_EQ(form.caption(), "Dalmo Zozod To Do List - Add");
    EXPECT_EQ(form.value("?TOM:PRIORITY"), "N");
    EXPECT_EQ(form.value("?TOM:DATEDUE"), "14/06/2023");
    form.type("?TOM:NOTE", "from the hot key");
    form.press("?OK");
    EXPECT_TRUE(driver.waitEnded(thread));
    ASSERT_EQ(stored().size(), 1u);
    EXPECT_EQ(stored()[0].Note, "from the hot key");
    EXPECT_EQ(stored()[0].TimeAdded, core::makeTime(9, 30));
}

// Matching ignores case in the form, unlike the list's quick filter, where "work" does not find
// "Work".
TEST_F(ToDoListTest, ACategoryTypedIsMatchedIgnoringCaseAndAnUnknownOneMayBeAdded) {
    addCategory("Work");
    addCategory("Home");
    auto list = openList();
    list.press("?INSERT:4");
    auto form = driver.topWindowOf(list.thread());
    EXPECT_EQ(form.control("?TOM:CATEGORY").choices, (std::vector<rt::Choice>{{"Work"}, {"Home"}}))
        << "in the order they were added";
    form.focusOn("?TOM:CATEGORY");
    EXPECT_EQ(form.statusText(1), "to do");
    EXPECT_EQ(form.control("?TOM:PRIORITY").status, "to do");

    // A match asks nothing and puts the stored spelling in place of the typed one.
    form.type("?TOM:CATEGORY", "work");
    EXPECT_TRUE(driver.dialogs().empty());
    EXPECT_EQ(form.value("?TOM:CATEGORY"), "Work");

    // The same unknown text is tried twice, since the answer decides: No leaves the two choices as
    // they are, Yes adds a third at the end.
    driver.answerNext(rt::Button::No);
    form.type("?TOM:CATEGORY", "Errands");
    const auto asked = std::get<rt::MessageRequest>(driver.dialogs().back());
    EXPECT_EQ(asked.text, fw::kRecordMatchNotFound);
    EXPECT_EQ(asked.caption, "Add New Record?");
    EXPECT_EQ(form.control("?TOM:CATEGORY").choices.size(), 2u) << "No adds no category";

    driver.answerNext(rt::Button::Yes);
    form.type("?TOM:CATEGORY", "Errands");
    EXPECT_EQ(form.control("?TOM:CATEGORY").choices,
              (std::vector<rt::Choice>{{"Work"}, {"Home"}, {"Errands"}}));
    form.press("?OK");
    ASSERT_TRUE(form.waitClosed());
    ASSERT_EQ(stored().size(), 1u);
    EXPECT_EQ(stored()[0].Category, "Errands");
    auto& cats = Access<ToDoCats>();
    // Looks the new category up in lower case, to show that it was stored and that the key ignores
    // case as well.
    cats.record().DESCRIPTION = "errands";
    EXPECT_EQ(cats.fetch(ToDoCats::KeyDesc), store::Status::Ok);
}

// The number in "fw:hide:4" counts columns from 1, so it hides columns[3], the note. The answer is
// given before the right click because the click itself brings up the menu.
TEST_F(ToDoListTest, TheRightClickMenuHidesAndShowsColumns) {
    addFourItems();
    auto list = openList();
    list.focusOn("?BROWSE:1");
    driver.answerNext(rt::MenuAnswer{"fw:hide:4"});
    ASSERT_TRUE(list.pressKey("MouseRight"));
    // Kept in a variable because the menu pointer below points into it.
    const auto dialogs = driver.dialogs();
    const auto* menu = std::get_if<rt::MenuRequest>(&dialogs.back());
    ASSERT_NE(menu, nullptr);
    ASSERT_EQ(menu->choices.size(), 10u) << "a hide item for each of the nine columns and the default format";
    EXPECT_EQ(menu->choices[3].text, "Hide Note");
    EXPECT_EQ(menu->choices[9].text, "Default Column Format");
    EXPECT_TRUE(list.control("?BROWSE:1").columns[3].hidden);
}

// The dates proposed span 1901 to 2700, so a user who leaves them alone gets practically all
// items. Cancelling the criteria window leaves the list open.
TEST_F(ToDoListTest, PrintOpensTheCriteriaWindowOnAThreadOfItsOwn) {
    auto list = openList();
    list.press("?BUTTON6");
    auto criteria = driver.window("PrintToDoList");
    EXPECT_NE(criteria.thread(), list.thread());
    EXPECT_EQ(criteria.value("?FROMDATE"), "01/01/1901");
    EXPECT_EQ(criteria.value("?TODATE"), "31/12/2700");
    criteria.press("?CANCEL");
    EXPECT_TRUE(list.isOpen());
}

} // namespace
