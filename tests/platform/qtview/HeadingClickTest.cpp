// A click on a list's column heading reaches the window as the browse lists expect it, and the heading
// shows the order the list says it is in.
#include "ui/lists/BrowseToDoCategories.h"

#include "platform/runtime/Window.h"

#include "tests/platform/qtview/QtViewFixture.h"
#include "tests/platform/qtview/ToDoCategoriesFixture.h"
#include "tests/support/Journal.h"

#include <QHeaderView>
#include <QTest>
#include <QTreeView>

#include <gmock/gmock.h>

#include <ostream>

namespace qtview_test {

using testing_support::Journal;
namespace {

using ::testing::ElementsAre;

// "?SORTED" takes heading clicks and shows itself sorted by its first column; "?PLAIN" takes none.
void RunTwoLists(Journal& journal) {
    // Both lists are given these same columns, so "?PLAIN" carries the ascending mark too. Apart
    // from its place, it differs from "?SORTED" only in asking for no alert keys, which is what
    // lets the tests tell the two effects apart.
    const std::vector<rt::Column> columns{{.heading = "Name", .width = 60, .sort = rt::SortMark::Ascending},
                                          {.heading = "Count", .width = 40}};
    rt::Window window({.procedure = "TwoLists",
                       .caption = "Two Lists",
                       .position = {0, 0, 260, 80},
                       .controls = {rt::list("?SORTED")
                                        .at(4, 4, 120, 70)
                                        .columns(columns)
                                        .alertKeys({"HeadingClick", "Ctrl+HeadingClick"}),
                                    rt::list("?PLAIN").at(130, 4, 120, 70).columns(columns)}});
    // The loop only writes down what it hears and never changes the columns or their mark. A
    // heading that looks different after a click would therefore have been changed by the view on
    // its own.
    while (auto event = window.accept()) {
        if (event->is(rt::event::AlertKey)) {
            // The payload is read through a pointer that may be null, and the journal then says
            // "none" in place of a number. The column counts from one, while Qt's sections count
            // from zero: a click on section 1 is written as "?SORTED HeadingClick 2".
            const int* column = event->payloadAs<int>();
            journal.add(event->useName + " " + event->key + " " +
                        (column ? std::to_string(*column) : "none"));
        }
    }
}

// Clicks halfway across a section, since a press near its edge would start a resize instead. With
// a section starting at 60 and 40 wide, x is 60 + 40 / 2 = 80. The section must exist, as nothing
// here checks the index.
void clickHeading(QTreeView& list, int section, Qt::KeyboardModifiers modifiers = {}) {
    QHeaderView& header = *list.header();
    const QPoint middle(header.sectionViewportPosition(section) + header.sectionSize(section) / 2,
                        header.height() / 2);
    // The point is in the viewport's coordinates, so the click goes to the viewport and not to the
    // header around it.
    QTest::mouseClick(header.viewport(), Qt::LeftButton, modifiers, middle);
}

// One case of the parameterised test. The section is Qt's zero-based one, and the last field is
// the whole journal line expected, with its one-based column.
struct Click {
    const char* name;
    Qt::KeyboardModifiers modifiers;
    int section;
    const char* sent;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of Click. A
// failure then shows the case's name and not the bytes of the struct.
void PrintTo(const Click& param, std::ostream* out) {
    *out << param.name;
}

class HeadingClickTest : public QtViewFixture, public ::testing::WithParamInterface<Click> {};

// Each case starts its own window and journal. ElementsAre with a single entry also fails if the
// click is reported twice or brings another alert key with it.
TEST_P(HeadingClickTest, ReachesTheListAsItsAlertKeyWithTheColumn) {
    Journal journal;
    start([&] { RunTwoLists(journal); });
    QWidget* form = window("TwoLists");
    ASSERT_NE(form, nullptr);
    auto* list = control<QTreeView>(form, "?SORTED");
    ASSERT_NE(list, nullptr);
    clickHeading(*list, GetParam().section, GetParam().modifiers);
    settle();
    EXPECT_THAT(journal.lines(), ElementsAre(GetParam().sent));
}

// The two cases use different sections, so a column number that is fixed or not shifted by one
// fails at least one of them. The lambda's result becomes part of the test's name, so each name
// must be unique and made of characters GoogleTest accepts there.
INSTANTIATE_TEST_SUITE_P(PlainAndCtrl, HeadingClickTest,
                         ::testing::Values(Click{"Plain", Qt::NoModifier, 1, "?SORTED HeadingClick 2"},
                                           Click{"Ctrl", Qt::ControlModifier, 0,
                                                 "?SORTED Ctrl+HeadingClick 1"}),
                         [](const auto& info) { return std::string(info.param.name); });

using HeadingMarkTest = QtViewFixture;

TEST_F(HeadingMarkTest, ClicksLeaveTheMarkToTheListAndAListWithoutTheKeyHearsNothing) {
    Journal journal;
    start([&] { RunTwoLists(journal); });
    QWidget* form = window("TwoLists");
    ASSERT_NE(form, nullptr);
    // Both lists go through the same clicks and checks with one shared journal, which is read
    // after the loop.
    for (const char* name : {"?SORTED", "?PLAIN"}) {
        auto* list = control<QTreeView>(form, name);
        ASSERT_NE(list, nullptr);
        clickHeading(*list, 0);
        // A Qt header left to itself would turn its arrow round on the first click and move it to
        // section 1 on this one. The checks below want it still on section 0 and ascending, as the
        // procedure changed nothing.
        clickHeading(*list, 1);
        settle();
        const QHeaderView& header = *list->header();
        EXPECT_TRUE(header.isSortIndicatorShown()) << name;
        EXPECT_EQ(header.sortIndicatorSection(), 0) << name << ": the window did not change the order";
        EXPECT_EQ(header.sortIndicatorOrder(), Qt::AscendingOrder) << name;
    }
    // Four clicks were made but two lines are expected, both from "?SORTED". A line from "?PLAIN"
    // would mean a list hears keys it did not ask for.
    EXPECT_THAT(journal.lines(), ElementsAre("?SORTED HeadingClick 1", "?SORTED HeadingClick 2"));
}

// The two lists differ in whether their one column has a heading text, and that alone decides
// whether the header row is hidden.
TEST_F(HeadingMarkTest, AListWithoutHeadingsShowsNoEmptyHeadingRow) {
    start([] {
        rt::Window window(
            {.procedure = "Headings",
             .caption = "Headings",
             .position = {0, 0, 260, 80},
             .controls = {rt::list("?HEADED").at(4, 4, 120, 70).columns({{.heading = "Name", .width = 60}}),
                          rt::list("?BARE").at(130, 4, 120, 70).columns({{.width = 116}})}});
        // The empty loop keeps the procedure, and so its window, alive until accept() has no more
        // events to give. Without it the window object would be destroyed as soon as it was built.
        while (window.accept()) {
        }
    });
    QWidget* form = window("Headings");
    ASSERT_NE(form, nullptr);
    auto* headed = control<QTreeView>(form, "?HEADED");
    auto* bare = control<QTreeView>(form, "?BARE");
    ASSERT_NE(headed, nullptr);
    ASSERT_NE(bare, nullptr);
    EXPECT_FALSE(headed->isHeaderHidden());
    EXPECT_TRUE(bare->isHeaderHidden());
}

class BrowseListHeadingTest : public ToDoCategoriesFixture {
protected:
    // Reads the first column from the model from top to bottom, so it gives the rows in the list's
    // order even where they are scrolled out of sight. An empty list gives an empty vector.
    std::vector<QString> shownRows(const QTreeView& list) {
        std::vector<QString> rows;
        for (int row = 0; row < list.model()->rowCount(); ++row) {
            rows.push_back(list.model()->index(row, 0).data().toString());
        }
        return rows;
    }
};

// The names are added out of alphabetical order, so the first check cannot pass on the order of
// adding. Two clicks are needed to show that a click reverses the order and does not merely set it
// to descending.
TEST_F(BrowseListHeadingTest, AHeadingClickTurnsTheListsOrderRoundAndTheHeadingShowsIt) {
    addCategories({"Home", "Work", "Garden"});
    start(BrowseToDoCategories);
    QWidget* browse = window("BrowseToDoCategories");
    ASSERT_NE(browse, nullptr);
    auto* list = control<QTreeView>(browse, "?BROWSE:1");
    ASSERT_NE(list, nullptr);
    const QHeaderView& header = *list->header();
    EXPECT_THAT(shownRows(*list), ElementsAre("Garden", "Home", "Work"));
    EXPECT_TRUE(header.isSortIndicatorShown());
    EXPECT_EQ(header.sortIndicatorOrder(), Qt::AscendingOrder);

    clickHeading(*list, 0);
    settle();
    EXPECT_THAT(shownRows(*list), ElementsAre("Work", "Home", "Garden"));
    EXPECT_EQ(header.sortIndicatorSection(), 0);
    EXPECT_EQ(header.sortIndicatorOrder(), Qt::DescendingOrder);

    clickHeading(*list, 0);
    settle();
    EXPECT_THAT(shownRows(*list), ElementsAre("Garden", "Home", "Work"));
    EXPECT_EQ(header.sortIndicatorOrder(), Qt::AscendingOrder);
}

// The browse list hears the keys under the names the desktop gives them, so paging and the locator work.
TEST_F(BrowseListHeadingTest, TypedLettersLocateARowAndBackspaceTakesTheLocatorBack) {
    // "Garden" and "Gate" share their first two letters and part at the third. G and A stop at
    // "Garden", the first of them in order; T moves on to "Gate"; Backspace leaves "GA" and so
    // returns to "Garden".
    addCategories({"Home", "Gate", "Garden"});
    start(BrowseToDoCategories);
    QWidget* browse = window("BrowseToDoCategories");
    ASSERT_NE(browse, nullptr);
    auto* list = control<QTreeView>(browse, "?BROWSE:1");
    ASSERT_NE(list, nullptr);
    // Qt gives keyboard focus only within the active window, so the window is activated before the
    // list asks for it.
    browse->activateWindow();
    list->setFocus();
    settle();

    for (Qt::Key key : {Qt::Key_G, Qt::Key_A, Qt::Key_T}) {
        QTest::keyClick(list, key);
        // Each letter is dealt with before the next is sent, so the locator grows one letter at a
        // time.
        settle();
    }
    EXPECT_EQ(list->currentIndex().data().toString(), "Gate");

    QTest::keyClick(list, Qt::Key_Backspace);
    settle();
    EXPECT_EQ(list->currentIndex().data().toString(), "Garden");
}

} // namespace
} // namespace qtview_test
