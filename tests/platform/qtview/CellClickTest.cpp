// A left click on a list's cell reaches the window as the row it chose, then as "CellClick" with that row
// and column, for a list that listens for it.
#include "platform/runtime/KeyNames.h"
#include "platform/runtime/Window.h"

#include "tests/platform/qtview/QtViewFixture.h"
#include "tests/support/Journal.h"

#include <QHeaderView>
#include <QTest>
#include <QTreeView>

#include <gmock/gmock.h>

namespace qtview_test {

using testing_support::Journal;
namespace {

using ::testing::ElementsAre;

// "?TAGGED" listens for cell clicks; "?PLAIN" does not.
void RunTwoLists(Journal& journal) {
    // Both lists get the same columns and rows, so a difference in the journal can only come from
    // the alert key.
    const std::vector<rt::Column> columns{{.heading = "Tag", .width = 20}, {.heading = "Name", .width = 60}};
    rt::Window window({.procedure = "TwoLists",
                       .caption = "Two Lists",
                       .position = {0, 0, 260, 80},
                       .controls = {rt::list("?TAGGED")
                                        .at(4, 4, 120, 70)
                                        .columns(columns)
                                        .alertKeys({rt::key::CellClick}),
                                    rt::list("?PLAIN").at(130, 4, 120, 70).columns(columns)}});
    const std::vector<rt::ListRow> rows{{.cells = {{"", {}}, {"Ann", {}}}}, {.cells = {{"*", {}}, {"Bob", {}}}}};
    window.setRows("?TAGGED", rows);
    window.setRows("?PLAIN", rows);
    while (auto event = window.accept()) {
        // The chosen row is read from the window's own state, which must therefore be up to date
        // by the time the event arrives.
        if (event->is(rt::event::NewSelection))
            journal.add(event->useName + " row " + std::to_string(window.control(event->useName)->selection));
        if (event->is(rt::event::AlertKey)) {
            // The pointer is null when the event carries no int, and the journal then says "none"
            // instead of reading through it.
            const int* column = event->payloadAs<int>();
            journal.add(event->useName + " " + event->key + " " + std::to_string(event->row) + " " +
                        (column ? std::to_string(*column) : "none"));
        }
    }
}

// Row and column count from 0 here, as in Qt's model. visualRect() answers in the viewport's
// coordinates, so the click has to go to the viewport and not to the list itself; the cell must be
// in view.
void clickCell(QTreeView& list, int row, int column) {
    const QRect cell = list.visualRect(list.model()->index(row, column));
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, cell.center());
}

using CellClickTest = QtViewFixture;

TEST_F(CellClickTest, TheListHearsTheRowThenTheCellAndAListWithoutTheKeyOnlyTheRow) {
    Journal journal;
    start([&] { RunTwoLists(journal); });
    QWidget* form = window("TwoLists");
    ASSERT_NE(form, nullptr);
    auto* tagged = control<QTreeView>(form, "?TAGGED");
    auto* plain = control<QTreeView>(form, "?PLAIN");
    ASSERT_NE(tagged, nullptr);
    ASSERT_NE(plain, nullptr);
    // Qt's row 1 and column 0 reach the window as row 2 and column 1, since the window counts both
    // from 1.
    clickCell(*tagged, 1, 0);
    // The expected order needs each click to be dealt with before the next one is sent.
    settle();
    clickCell(*tagged, 0, 1);
    settle();
    // The same click as the first one, on the list that never asked for the key: only the
    // selection may show.
    clickCell(*plain, 1, 0);
    settle();
    EXPECT_THAT(journal.lines(), ElementsAre("?TAGGED row 2", "?TAGGED CellClick 2 1", "?TAGGED row 1",
                                             "?TAGGED CellClick 1 2", "?PLAIN row 2"));
}

} // namespace
} // namespace qtview_test
