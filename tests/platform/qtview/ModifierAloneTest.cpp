// Ctrl or Shift pressed and let go of alone reaches a list that listens for it; held while something else is
// pressed (a click, another key), it does not.
#include "platform/runtime/Window.h"

#include "tests/platform/qtview/QtViewFixture.h"
#include "tests/support/Journal.h"

#include <QTest>
#include <QTreeView>

#include <gmock/gmock.h>

namespace qtview_test {

using testing_support::Journal;
namespace {

using ::testing::ElementsAre;

// Asks for the bare modifiers as alert keys and writes down each one heard. Clicks and arrow keys
// are not asked for, so they leave no line of their own.
void RunMarkingList(Journal& journal) {
    rt::Window window({.procedure = "MarkingList",
                       .caption = "Marking List",
                       .position = {0, 0, 160, 90},
                       .controls = {rt::list("?LIST").at(4, 4, 150, 80).alertKeys({"Ctrl", "Shift"})}});
    std::vector<rt::ListRow> rows;
    for (const char* text : {"One", "Two", "Three"})
        rows.push_back({{{.text = text}}});
    window.setRows("?LIST", std::move(rows));
    window.select("?LIST");
    while (auto event = window.accept())
        if (event->is(rt::event::AlertKey))
            journal.add(event->useName + " " + event->key);
}

class ModifierAloneTest : public QtViewFixture {};

TEST_F(ModifierAloneTest, CountsOnlyWhenNothingElseWasPressedMeanwhile) {
    Journal journal;
    start([&journal] { RunMarkingList(journal); });
    QWidget* form = window("MarkingList");
    ASSERT_NE(form, nullptr);
    auto* list = control<QTreeView>(form, "?LIST");
    ASSERT_NE(list, nullptr);
    list->setFocus();
    settle();

    // Ctrl goes down and up with nothing between, which gives the first line, "?LIST Ctrl".
    QTest::keyPress(list, Qt::Key_Control);
    QTest::keyRelease(list, Qt::Key_Control, Qt::NoModifier);
    // This time a click falls between press and release, so Ctrl only modified the click and must
    // not be reported.
    QTest::keyPress(list, Qt::Key_Control);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::ControlModifier,
                      list->visualRect(list->model()->index(1, 0)).center());
    QTest::keyRelease(list, Qt::Key_Control, Qt::NoModifier);
    // The same with another key: Down is pressed while Shift is held, so the release of Shift says
    // nothing.
    QTest::keyPress(list, Qt::Key_Shift);
    QTest::keyClick(list, Qt::Key_Down, Qt::ShiftModifier);
    QTest::keyRelease(list, Qt::Key_Shift, Qt::NoModifier);
    // Shift alone now counts, which shows that a press spoiled by another key does not silence the
    // next one.
    QTest::keyPress(list, Qt::Key_Shift);
    QTest::keyRelease(list, Qt::Key_Shift, Qt::NoModifier);
    settle();
    // Four presses of a modifier give exactly two lines, in the order they were made.
    EXPECT_THAT(journal.lines(), ElementsAre("?LIST Ctrl", "?LIST Shift"));
}

} // namespace
} // namespace qtview_test
