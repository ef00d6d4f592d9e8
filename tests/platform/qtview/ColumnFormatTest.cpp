// A list's column format on the desktop: a hidden column is not shown, a column too narrow for its heading or
// for the widest of its fixed texts is widened to show it, and a column the user drags to a new width reaches
// the window once, when the mouse lets go, in dialog units.
#include "platform/runtime/KeyNames.h"
#include "platform/runtime/Window.h"

#include "tests/platform/qtview/QtViewFixture.h"
#include "tests/support/Journal.h"

#include <QApplication>
#include <QHeaderView>
#include <QMouseEvent>
#include <QStyle>
#include <QTest>
#include <QTreeView>

namespace qtview_test {

using testing_support::Journal;
namespace {

// The journal notes only whether the new width is above the declared 60, since the exact number
// depends on the font. Events without a ColumnWidth payload give a null pointer and leave no line.
void RunFormattedList(Journal& journal) {
    rt::Window window({.procedure = "FormattedList",
                       .caption = "Formatted List",
                       .position = {0, 0, 260, 80},
                       .controls = {rt::list("?LIST")
                                        .at(4, 4, 240, 70)
                                        .columns({{.heading = "Name", .width = 60},
                                                  {.heading = "Secret", .width = 40, .hidden = true},
                                                  {.heading = "Count", .width = 40}})
                                        .alertKeys({rt::key::ColumnSized})}});
    while (auto event = window.accept()) {
        if (const auto* sized = event->payloadAs<rt::key::ColumnWidth>())
            journal.add(event->key + " " + std::to_string(sized->column) + (sized->width > 60 ? " wider" : " not wider"));
    }
}

// Qt reports a move with no button of its own, only with those held down, while a press or release
// names the button that changed. sendEvent() delivers before it returns and does not take the
// event over, so it can live on the stack.
void sendMouse(QWidget* target, QEvent::Type type, QPoint at, Qt::MouseButtons held) {
    QMouseEvent event(type, at, target->mapToGlobal(at), type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton,
                      held, Qt::NoModifier);
    QApplication::sendEvent(target, &event);
}

using ColumnFormatTest = QtViewFixture;

TEST_F(ColumnFormatTest, AHiddenColumnIsNotShownAndADraggedWidthArrivesOnce) {
    Journal journal;
    start([&] { RunFormattedList(journal); });
    QWidget* form = window("FormattedList");
    ASSERT_NE(form, nullptr);
    auto* list = control<QTreeView>(form, "?LIST");
    ASSERT_NE(list, nullptr);
    // Qt counts columns from 0, so 1 is "Secret" and 2 is "Count".
    EXPECT_TRUE(list->isColumnHidden(1));
    EXPECT_FALSE(list->isColumnHidden(2));

    QHeaderView& header = *list->header();
    // The last pixel of the first section, where the header takes a press as the start of a
    // resize. A section at 0 that is 150 wide gives 149.
    const int edge = header.sectionViewportPosition(0) + header.sectionSize(0) - 1;
    const int y = header.height() / 2;
    // The header is a scroll area and gets its mouse input through its viewport, so events sent to
    // the header itself would not start the drag.
    QWidget* port = header.viewport();
    sendMouse(port, QEvent::MouseButtonPress, {edge, y}, Qt::LeftButton);
    // Four moves take the edge 15, 30, 45 and 60 pixels to the right, and the release comes where
    // the last one ended. Each move may resize the column on the screen, yet the journal must hold
    // a single line.
    for (int step = 1; step <= 4; ++step)
        sendMouse(port, QEvent::MouseMove, {edge + step * 15, y}, Qt::LeftButton);
    sendMouse(port, QEvent::MouseButtonRelease, {edge + 60, y}, Qt::NoButton);
    settle();
    EXPECT_EQ(journal.lines(), (std::vector<std::string>{"ColumnSized 1 wider"}));
}

TEST_F(ColumnFormatTest, AColumnNarrowerThanItsHeadingShowsTheHeadingWhole) {
    // Static, so that the lambda can use it without a capture and it outlives this body while the
    // window's thread still runs. The widths are far too small: 4 units are about one average
    // character for a heading of eight letters, and 20 units about five for one of 33.
    static const std::vector<rt::Column> kColumns{
        {.heading = "Priority", .width = 4},
        {.heading = "Working Directory / Email Address", .width = 20},
        {.heading = "Note", .width = 40}};
    start([] {
        rt::Window window({.procedure = "NarrowHeadings",
                           .caption = "Narrow Headings",
                           .position = {0, 0, 200, 80},
                           .controls = {rt::list("?LIST").at(4, 4, 190, 70).columns(kColumns)}});
        // Nothing needs handling; the loop only keeps the window open.
        while (window.accept()) {
        }
    });
    QWidget* form = window("NarrowHeadings");
    ASSERT_NE(form, nullptr);
    auto* list = control<QTreeView>(form, "?LIST");
    ASSERT_NE(list, nullptr);
    const QHeaderView& header = *list->header();
    // The style's margin counts once on each side of the heading. Asking the style for it keeps
    // the check right under whatever style the tests run with.
    const int margins = 2 * header.style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, &header);
    for (int section = 0; section < 2; ++section) { // the last one stretches to the list's edge anyway
        const QString heading = QString::fromStdString(kColumns[section].heading);
        EXPECT_GE(header.sectionSize(section), header.fontMetrics().horizontalAdvance(heading) + margins)
            << kColumns[section].heading;
    }
}

TEST_F(ColumnFormatTest, AColumnOfFixedTextsStartsWideEnoughForTheWidestOfThem) {
    // The declared 10 units hold two or three characters, and "Open Web Page" is also longer than
    // the heading, so widening the column for its heading alone would not be enough.
    static const std::vector<rt::Column> kColumns{
        {.heading = "Action", .width = 10, .fixedTexts = {"Pop Up", "Open Web Page", "Email"}},
        {.heading = "Note", .width = 40}};
    start([] {
        rt::Window window({.procedure = "FixedTexts",
                           .caption = "Fixed Texts",
                           .position = {0, 0, 200, 80},
                           .controls = {rt::list("?LIST").at(4, 4, 190, 70).columns(kColumns)}});
        window.setRows("?LIST", {{{{"Pop Up"}, {"Tea"}}}, {{{"Open Web Page"}, {"Timetable"}}}});
        while (window.accept()) {
        }
    });
    QWidget* form = window("FixedTexts");
    ASSERT_NE(form, nullptr);
    auto* list = control<QTreeView>(form, "?LIST");
    ASSERT_NE(list, nullptr);
    // Stops the test if the rows are not there: an invalid index has an invalid size hint with a
    // width of -1, and the comparison below would then hold for any column.
    ASSERT_EQ(list->model()->rowCount(), 2);
    // What the list's own cell drawing needs for the widest text, margins included.
    EXPECT_GE(list->header()->sectionSize(0), list->sizeHintForIndex(list->model()->index(1, 0)).width());
}

} // namespace
} // namespace qtview_test
