// Queries by example: what typed texts mean against values, the window that takes them with its quick
// queries, and the quick queries kept in the window-state file.
#include "tests/platform/framework/FrameworkFixture.h"

#include "platform/core/DayNumber.h"
#include "platform/framework/QueryByExample.h"
#include "platform/framework/QuickQueries.h"
#include "platform/framework/WindowState.h"

namespace {

// The order counts: typed texts, the numbers in queryEntryName and the cases in matches below all
// refer to a field by its place in this list.
const std::vector<fw::QueryField> kFields{{"Note", "@s100"}, {"FromDate", "@D6"}, {"Action", "@n3"}};

struct Alarmish {
    std::string note;
    std::int64_t fromDate;
    std::int64_t action;
};

// The query asks for values by field index, so the cases must follow kFields: 0 is Note, 1 is
// FromDate, and the default stands for Action.
bool matches(const fw::Query& query, const Alarmish& alarm) {
    return query.matches([&](std::size_t field) -> store::Value {
        switch (field) {
        case 0:
            return alarm.note;
        case 1:
            return alarm.fromDate;
        default:
            return alarm.action;
        }
    });
}

TEST(Query, TypedTextsCompareAgainstValuesReadByTheirPictures) {
    // makeDate takes month, day, year, while the typed dates below are read day first, so
    // "01/05/2026" is this same day.
    const std::int64_t may1 = core::makeDate(5, 1, 2026);
    const Alarmish dentist{"Call the Dentist  ", may1, 2};
    struct Case {
        std::vector<std::string> texts;
        bool matched;
    };
    // A list of texts may be shorter than the list of fields; fields left out or left empty set no
    // condition, so no texts at all match everything.
    const Case cases[] = {
        {{}, true},
        {{"dentist"}, true},          // a text holds it anywhere, case-blind
        {{"=call the dentist"}, true}, // equal, trailing blanks aside
        {{"=dentist"}, false},
        {{"<>dentist"}, true},
        {{"", "01/05/2026"}, true},   // a date read by its picture
        {{"", ">= 02/05/2026"}, false},
        {{"", "< 02/05/2026"}, true},
        {{"", "", "2"}, true},
        {{"", "", "<=1"}, false},
        {{"dent", "", ">1"}, true},   // every condition must hold
        {{"dent", "", "3"}, false},
        {{"' OR 1=1 --"}, false},     // only ever a value
    };
    for (const Case& c : cases) {
        const auto query = fw::Query::read(kFields, c.texts);
        ASSERT_TRUE(query) << ::testing::PrintToString(c.texts);
        EXPECT_EQ(matches(*query, dentist), c.matched) << ::testing::PrintToString(c.texts);
    }
}

TEST(Query, ACodeShownAsTextIsComparedAsItsDigits) {
    const std::vector<fw::QueryField> fields{{"BackupType", "@s20"}};
    // The value is a number but its picture is a text one, so the text rules apply: "2" is found
    // inside "12", while "=1" asks for the whole text and fails.
    const auto codeIs = [&](const char* typed, std::int64_t code) {
        return fw::Query::read(fields, {typed})->matches([&](std::size_t) { return store::Value(code); });
    };
    EXPECT_TRUE(codeIs("2", 12));
    EXPECT_TRUE(codeIs("=12", 12));
    EXPECT_FALSE(codeIs("=1", 12));
}

TEST(Query, AValueItsPictureCannotReadIsRefusedNamingTheField) {
    // 99 is no field's index, so the 2 and the 1 expected below can only have been written by
    // read.
    std::size_t bad = 99;
    EXPECT_FALSE(fw::Query::read(kFields, {"x", "", "many"}, &bad));
    EXPECT_EQ(bad, 2u);
    EXPECT_FALSE(fw::Query::read(kFields, {"", "31/02/2026"}, &bad));
    EXPECT_EQ(bad, 1u);
    EXPECT_FALSE(fw::Query::read(kFields, {"", "<"}, &bad)); // a comparison without a value
}

class QueryWindowTest : public FrameworkTest {
protected:
    // The window's thread writes the answer until it ends.
    ~QueryWindowTest() override { driver.closeDownEverything(); }

    // The query is copied into the job, so the caller may pass the content of answer even though
    // the same job later overwrites answer.
    rt::DriverWindow ask(fw::Query current = {}) {
        return driver.launch([this, current] { answer = fw::askQueryByExample("NoteList", kFields, current); });
    }

    // The outer optional is empty until a window has returned; the inner one is empty when that
    // window was cancelled.
    std::optional<std::optional<fw::Query>> answer;
};

TEST_F(QueryWindowTest, OkGivesTheTypedQueryAndCancelNothing) {
    auto window = ask();
    window.type(fw::queryEntryName(0), "dentist");
    window.type(fw::queryEntryName(2), ">1");
    window.press("?OK");
    ASSERT_TRUE(window.waitClosed());
    ASSERT_TRUE(answer && *answer);
    EXPECT_EQ((*answer)->texts(), (std::vector<std::string>{"dentist", "", ">1"}));

    auto again = ask(**answer);
    EXPECT_EQ(again.value(fw::queryEntryName(0)), "dentist"); // the current query shows
    again.press("?CANCEL");
    ASSERT_TRUE(again.waitClosed());
    // The inner optional held a query after the first window, so finding it empty shows that
    // Cancel replaced the earlier answer.
    EXPECT_FALSE(*answer);
}

TEST_F(QueryWindowTest, OnlyItsPlaceIsKeptSoMoreFieldsThanLastTimeStillFit) {
    // As a list of fewer fields left it.
    fw::saveWindowPosition(fw::kQueryByExampleProcedure, {30, 40, 120, 50});
    auto window = ask();
    // The saved place 30, 40 is taken over, but the saved size 120 by 50 is dropped. Kept, it
    // would cut off entries that the shorter list did not have.
    EXPECT_EQ(window.state().position, (rt::Rect{30, 40, 0, 0})) << "sized to its controls";
    window.press("?CANCEL");
    ASSERT_TRUE(window.waitClosed());
}

TEST_F(QueryWindowTest, AnUnreadableValueKeepsTheWindowOpenOnThatEntry) {
    auto window = ask();
    window.type(fw::queryEntryName(1), "someday");
    // The answer has to be waiting before OK is pressed, because the press brings up the message.
    driver.answerNext(rt::Button::Ok);
    window.press("?OK");
    // The window is meant to stay open, so there is no closing to wait for; the checks below start
    // once the windows are idle.
    driver.waitAllIdle();
    EXPECT_TRUE(window.isOpen());
    EXPECT_EQ(window.focus(), fw::queryEntryName(1));
    // This must stop the test when it fails, because back() on an empty list is undefined.
    ASSERT_FALSE(driver.dialogs().empty());
    EXPECT_EQ(std::get<rt::MessageRequest>(driver.dialogs().back()).text,
              "The value of FromDate cannot be read as @D6.");
}

TEST_F(QueryWindowTest, QuickQueriesAreSavedChosenAndDeleted) {
    auto window = ask();
    window.type(fw::queryEntryName(0), "backup");
    // Save asks for a name, so the answer is put in place before the button is pressed.
    driver.answerNext(rt::TextAnswer{"Backups"});
    window.press("?QBE:SAVE");
    // Clearing first makes sure that the text seen after choosing comes from the saved query and
    // is not simply left over.
    window.press("?QBE:CLEAR");
    EXPECT_EQ(window.value(fw::queryEntryName(0)), "");
    window.choose("?QBE:QUICKQUERY", "Backups");
    EXPECT_EQ(window.value(fw::queryEntryName(0)), "backup");

    window.press("?QBE:DELETE");
    EXPECT_TRUE(window.control("?QBE:QUICKQUERY").choices.empty());
    // A separate QuickQueries object for the same list name sees the deletion too, so it went
    // beyond the window's own drop list.
    EXPECT_TRUE(fw::QuickQueries("NoteList").all().empty());
}

TEST_F(QueryWindowTest, AQuickQueryOfTheSameNameIsReplacedAndTabsInTextsKeptAsBlanks) {
    const fw::QuickQueries queries("NoteList");
    queries.save({"Due", {"a", "", "1"}});
    queries.save({"Late", {"b\tc"}});
    // Names are compared without regard to case: "due" takes the first place from "Due", with its
    // own spelling and texts, and "Late" stays second.
    queries.save({"due", {"x"}});
    EXPECT_EQ(queries.all(), (std::vector<fw::QuickQuery>{{"due", {"x"}}, {"Late", {"b c"}}}));
    queries.remove("LATE");
    EXPECT_EQ(queries.all(), (std::vector<fw::QuickQuery>{{"due", {"x"}}}));
}

} // namespace
