// The condition-list filter: the test its conditions make of a record, named queries kept through the
// window-state file, and the filter under a list as the user drives it (cells dragged onto it, conditions
// written in its form, Apply, Reset, Save As and Load Query).
#include "tests/platform/framework/FrameworkFixture.h"

#include "platform/core/DayNumber.h"
#include "platform/core/IniFile.h"
#include "platform/framework/BrowseList.h"
#include "platform/framework/ConditionListFilter.h"
#include "platform/framework/SavedQueries.h"
#include "tests/support/ScopedDateTimeFormats.h"

namespace {

// Conditions name a column by the first text, the heading, and not by the field label after it.
// The picture is optional: with @d17 a typed date is read in the installed date layout.
const std::vector<fw::FilterColumn> kTaskColumns{{"Date Due", "TSK:DateDue", "@d17"},
                                                 {"Priority", "TSK:Priority"},
                                                 {"Complete", "TSK:PercentageComplete"}};

// The tasks differ in every field, so the letters that pass tell exactly which records a condition
// let through. They stand in order of due date, which is also the order the list shows them in.
const Task kTasks[] = {
    {core::makeDate(6, 1, 2024), "H", 0},   // a
    {core::makeDate(6, 15, 2024), "N", 50}, // b
    {core::makeDate(7, 1, 2024), "L", 100}, // c
};

// Which of kTasks pass, as letters.
std::string passing(const std::vector<fw::QueryCondition>& conditions) {
    std::string problem;
    // The false leaves letter case out of the comparison, so n finds N.
    const auto test = fw::buildQueryTest(Task::layout(), kTaskColumns, conditions, false, problem);
    // The result has two layers. An empty outer one is a refusal, with its reason in problem; a
    // filled one may still hold an empty test, which the loop below counts as letting every record
    // pass.
    if (!test)
        return "refused: " + problem;
    std::string letters;
    std::vector<store::Value> values;
    for (std::size_t i = 0; i < std::size(kTasks); ++i) {
        // The test works on field values and not on the record itself, so each task is first
        // turned into values; the same vector serves all of them.
        Task::layout().toValues(kTasks[i], values);
        if (!*test || (*test)(values))
            letters += static_cast<char>('a' + i);
    }
    return letters;
}

// A condition's connector joins it to the next one, so the last connector has no effect. In the
// first mixed case, (Complete > 0 and L) or H gives c and a; if OR bound first, only c would pass.
// In the second, Complete > 0 or (H and Complete = 0) gives all three, where plain left to right
// reading would leave only a.
TEST(QueryConditions, ValuesAreReadByTheColumnsPictureAndAndBindsBeforeOr) {
    // The dates in the cases are written day first and are read by the installed formats, so these
    // must be in place before any condition is built.
    const ScopedDateTimeFormats formats(dayMonthYearFormats());
    const struct {
        std::vector<fw::QueryCondition> conditions;
        std::string passing;
    } cases[] = {
        {{}, "abc"},
        {{{"Priority", "=", "n", "AND"}}, "b"}, // letter case aside
        {{{"Priority", "<>", "h", "AND"}}, "bc"},
        {{{"Date Due", ">=", "15/06/2024", "AND"}}, "bc"},
        {{{"Date Due", "<", "15/06/2024", "AND"}}, "a"},
        {{{"Complete", "=", "50%", "AND"}}, "b"}, // as the list shows it
        {{{"Complete", "Begins With", "10", "AND"}}, "c"},
        {{{"Priority", "Contains", "'; DROP TABLE", "AND"}}, ""}, // a value, nothing more
        {{{"Complete", ">", "0", "AND"}, {"Priority", "=", "L", "OR"}, {"Priority", "=", "H", "AND"}}, "ac"},
        {{{"Complete", ">", "0", "OR"}, {"Priority", "=", "H", "AND"}, {"Complete", "=", "0", "AND"}}, "abc"},
        {{{"Date Due", "=", "not a date", "AND"}},
         "refused: The value not a date cannot be read as Date Due."},
        {{{"Owner", "=", "x", "AND"}}, "refused: Condition 1 needs a column and an operator."},
        {{{"Priority", "LIKE", "x", "AND"}}, "refused: Condition 1 needs a column and an operator."},
    };
    for (const auto& c : cases)
        EXPECT_EQ(passing(c.conditions), c.passing) << ::testing::PrintToString(c.conditions.size());
}

// The text is split at its first semicolon only, so a value may hold semicolons itself:
// Complete;a;b gives the value a;b. Text without a semicolon, or with a heading that is not among
// the columns, gives no condition.
TEST(QueryConditions, ADraggedCellBecomesAnEqualsConditionOfItsColumn) {
    EXPECT_EQ(fw::conditionFromDrag("Priority;H", kTaskColumns),
              (fw::QueryCondition{"Priority", "=", "H", "AND"}));
    EXPECT_EQ(fw::conditionFromDrag("Complete;a;b", kTaskColumns),
              (fw::QueryCondition{"Complete", "=", "a;b", "AND"}));
    EXPECT_EQ(fw::conditionFromDrag("Owner;x", kTaskColumns), std::nullopt);
    EXPECT_EQ(fw::conditionFromDrag("no separator", kTaskColumns), std::nullopt);
}

class SavedQueriesTest : public FrameworkTest {};

TEST_F(SavedQueriesTest, QueriesComeBackByNameWhateverTheyHold) {
    const fw::SavedQueries saved("TaskList");
    // The value holds what could break a line of an ini file or a list of fields: outer blanks, a
    // bar, an equals sign, brackets and a line break. The text %41 must come back as it is and not
    // as the letter A. The second condition checks that empty fields stay empty instead of being
    // dropped.
    const std::vector<fw::QueryCondition> awkward{{"Priority", "=", " a|b %41 = [x]\r\nKey=1 ", "OR"},
                                                  {"Complete", ">=", "", ""}};
    ASSERT_TRUE(saved.save("Mine | yours", awkward));
    ASSERT_TRUE(saved.save("Second", {{"Priority", "=", "H", "AND"}}));
    ASSERT_TRUE(saved.save("Mine | yours", {{"Complete", "=", "0", "AND"}})); // replaced in its place
    // A query needs a name; the refused save must leave no entry among the names below.
    EXPECT_FALSE(saved.save("", awkward));

    EXPECT_EQ(saved.names(), (std::vector<std::string>{"Mine | yours", "Second"}));
    EXPECT_EQ(saved.load("Mine | yours"), (std::vector<fw::QueryCondition>{{"Complete", "=", "0", "AND"}}));
    ASSERT_TRUE(saved.save("Third", awkward));
    EXPECT_EQ(saved.load("Third"), awkward);
    EXPECT_EQ(saved.load("Fourth"), std::nullopt);
    // Kept under the list's own section, one line each.
    const core::IniFile ini(windowStateFolder.file("dalmowin.ini"));
    // Saving the first query again kept its place, so Third is the third entry and not the fourth.
    EXPECT_NE(ini.read("TaskList", "belltide.FilterQuery3"), "");
    // Queries belong to the list they were saved under, so another list name finds none.
    EXPECT_EQ(fw::SavedQueries("OtherList").names(), std::vector<std::string>{});
}

const rt::WindowSpec kTaskWindow{.procedure = "TaskList",
                                 .controls = {
                                     rt::list("?BROWSE:1"),
                                     rt::list("?FILTERLIST"),
                                     rt::check("?CHECKCASE", "Case sensitive search for string"),
                                     rt::button("?BTNRESET", "Reset"),
                                     rt::button("?BTNSAVEQUERY", "Save Query"),
                                     rt::button("?BTNSAVEAS", "Save As"),
                                     rt::button("?BTNLOADQUERY", "Load Query"),
                                     rt::button("?BTNAPPLY", "Apply"),
                                 }};

class TaskList final : public fw::WindowManager {
public:
    TaskList() {
        browse_.addSortOrder(Task::KeyDue);
        addItem(browse_);
        addItem(filter_);
    }

private:
    const rt::WindowSpec& spec() const override { return kTaskWindow; }
    fw::BrowseList<Task> browse_{
        *this,
        TestFiles::access<Task>(),
        {fw::browseColumn("TSK:DateDue", &Task::DateDue, "@d17", {.heading = "Date Due"}),
         fw::browseColumn("TSK:Priority", &Task::Priority, "@s1", {.heading = "Priority"}),
         fw::browseColumn("TSK:PercentageComplete", &Task::PercentageComplete, "@N4~%~B",
                          {.heading = "Complete"})}};
    // Declared after browse_, which its callback uses, so the list is built before the filter and
    // destroyed after it.
    fw::ConditionListFilter filter_{
        Task::layout(), kTaskColumns, {.dragId = "FilterObj"}, [this](fw::RecordTest test) {
            // Setting the filter is not enough for the rows on show to change; the refresh reads
            // the list again through the new test.
            browse_.setColumnFilter("QBEList", std::move(test));
            browse_.refresh();
        }};
};

class ConditionListFilterTest : public FrameworkTest {
protected:
    // A failed assertion here keeps the test body from running, so no test works on a half-filled
    // file.
    void SetUp() override {
        auto& tasks = TestFiles::access<Task>();
        for (const Task& task : kTasks) {
            tasks.record() = task;
            ASSERT_EQ(tasks.insert(), store::Status::Ok);
        }
    }

    // Priority is the second column. It is wrapped in rows of one cell so that it can be compared
    // with a plain table of rows.
    rt::Rows shownPriorities(const rt::DriverWindow& list) {
        rt::Rows priorities;
        for (const auto& row : list.rows("?BROWSE:1"))
            priorities.push_back({row.at(1)});
        return priorities;
    }

    const ScopedDateTimeFormats formats{dayMonthYearFormats()};
};

TEST_F(ConditionListFilterTest, ADraggedCellFiltersTheListOnceAppliedAndResetShowsAllAgain) {
    auto list = driver.launch([] { TaskList().run(); });
    EXPECT_FALSE(list.enabled("?CHECKCASE"));
    EXPECT_FALSE(list.checked("?CHECKCASE"));
    // A blank row ends the filter list even when there are no conditions; it is the place where a
    // new one is begun.
    EXPECT_EQ(list.rows("?FILTERLIST"), (rt::Rows{{"", "", "", ""}}));

    list.dragCell("?BROWSE:1", 3, 3, "?FILTERLIST"); // the third task's "100%"
    EXPECT_EQ(list.rows("?FILTERLIST"), (rt::Rows{{"Complete", "=", "100%", "AND"}, {"", "", "", ""}}));
    EXPECT_EQ(shownPriorities(list), (rt::Rows{{"H"}, {"N"}, {"L"}})); // not until Apply
    list.press("?BTNAPPLY");
    EXPECT_EQ(shownPriorities(list), (rt::Rows{{"L"}}));

    // Reset works at once on both lists, with no Apply after it.
    list.press("?BTNRESET");
    EXPECT_EQ(list.rows("?FILTERLIST"), (rt::Rows{{"", "", "", ""}}));
    EXPECT_EQ(shownPriorities(list), (rt::Rows{{"H"}, {"N"}, {"L"}}));
}

TEST_F(ConditionListFilterTest, ConditionsWrittenInTheFormAreSavedUnderANameAndLoadedBack) {
    auto list = driver.launch([] { TaskList().run(); });
    list.chooseRow("?FILTERLIST", 1);
    // Accepted on the filter list opens the form for the selected row. The blank row starts a new
    // condition; a filled one is opened for change and can be removed.
    list.send({.number = rt::event::Accepted, .control = list.control("?FILTERLIST").number});
    auto form = driver.window("Filter Condition");
    EXPECT_FALSE(form.visible("?REMOVE")); // a new condition
    form.choose("?COLUMN", "Date Due");
    form.choose("?OPERATOR", ">=");
    form.type("?VALUE", "15/06/2024");
    form.press("?OK");
    ASSERT_TRUE(form.waitClosed());
    list.press("?BTNAPPLY");
    EXPECT_EQ(shownPriorities(list), (rt::Rows{{"N"}, {"L"}}));

    // The answer has to be queued before the press, because the question comes up while the press
    // is being handled.
    driver.answerNext(rt::TextAnswer{"From mid-June"});
    list.press("?BTNSAVEQUERY"); // no name yet: asked for one
    ASSERT_TRUE(std::holds_alternative<rt::TextRequest>(driver.dialogs().back()));

    list.press("?BTNRESET");
    EXPECT_EQ(shownPriorities(list), (rt::Rows{{"H"}, {"N"}, {"L"}}));
    driver.answerNext(rt::MenuAnswer{"From mid-June"});
    list.press("?BTNLOADQUERY");
    EXPECT_EQ(list.rows("?FILTERLIST"),
              (rt::Rows{{"Date Due", ">=", "15/06/2024", "AND"}, {"", "", "", ""}}));
    // Loading a query also applies it: the rows are narrowed although Apply was not pressed.
    EXPECT_EQ(shownPriorities(list), (rt::Rows{{"N"}, {"L"}}));

    // A condition that cannot be read is told, and the list stays as it was.
    list.chooseRow("?FILTERLIST", 1);
    list.send({.number = rt::event::Accepted, .control = list.control("?FILTERLIST").number});
    auto change = driver.window("Filter Condition");
    EXPECT_TRUE(change.visible("?REMOVE"));
    change.type("?VALUE", "mid-June");
    change.press("?OK");
    // The form takes the unreadable date without a message. The value is only read when Apply
    // builds the test, so the message, and the answer to it, belong to that press.
    driver.answerNext(rt::Button::Ok);
    list.press("?BTNAPPLY");
    // Kept in a local because told points into it.
    const auto asked = driver.dialogs();
    const auto* told = std::get_if<rt::MessageRequest>(&asked.back());
    ASSERT_NE(told, nullptr);
    EXPECT_EQ(told->text, "The value mid-June cannot be read as Date Due.");
    // The refused conditions do not replace the filter in force, so the rows of the loaded query
    // remain.
    EXPECT_EQ(shownPriorities(list), (rt::Rows{{"N"}, {"L"}}));

    list.focusOn("?FILTERLIST");
    // Del takes out the selected condition, which is still the first row, and leaves just the
    // blank one.
    EXPECT_TRUE(list.pressKey("Del"));
    EXPECT_EQ(list.rows("?FILTERLIST"), (rt::Rows{{"", "", "", ""}}));
}

} // namespace
