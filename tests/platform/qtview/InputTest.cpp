// What the user does on a drawn window reaches its procedure as the right events with the right values.
#include "tests/platform/qtview/EveryControlWindow.h"
#include "tests/platform/qtview/QtViewFixture.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTreeView>

#include <gmock/gmock.h>

namespace qtview_test {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::Not;

// Runs the window with every kind of control for each test and keeps its journal. A test acts on a
// widget, calls settle(), and then reads what the procedure wrote. Tests use ElementsAre where
// nothing else may have been sent, and Contains where other events may come along.
class InputTest : public QtViewFixture {
protected:
    // The order matters: the window can be looked up only once the procedure runs, and the journal
    // is emptied last so that lines written while opening do not count against a test. If the
    // window is missing, the fatal assertion keeps the test body from running on a null form.
    void SetUp() override {
        start([this] { RunEveryControl(journal); });
        form = window("EveryControl");
        ASSERT_NE(form, nullptr);
        journal.clear();
    }

    Journal journal;
    QWidget* form = nullptr;
};

TEST_F(InputTest, TypingIntoAnEntryAndPressingEnterSendsTheText) {
    auto* name = control<QLineEdit>(form, "?NAME");
    QTest::keyClicks(name, "Work");
    QTest::keyClick(name, Qt::Key_Return);
    settle();
    EXPECT_THAT(journal.lines(), Contains("accepted ?NAME=Work"));
}

// The picture holds twenty characters, and "A category name long" is exactly twenty, so "er than
// twenty" is dropped while typing.
TEST_F(InputTest, EntryLimitsTypingToItsTextPictureWidth) {
    auto* name = control<QLineEdit>(form, "?NAME");
    QTest::keyClicks(name, "A category name longer than twenty");
    QTest::keyClick(name, Qt::Key_Return);
    settle();
    EXPECT_THAT(journal.lines(), Contains("accepted ?NAME=A category name long"));
}

// The text is read as a date and written back through the picture, which fills the month with a
// space and the day with a zero: "4/7/2031" becomes " 4/07/2031". The widget and the event must
// both carry that form.
TEST_F(InputTest, DateEntryShowsWhatItReadsInItsPicture) {
    auto* date = control<QLineEdit>(form, "?DATE");
    QTest::keyClicks(date, "4/7/2031");
    QTest::keyClick(date, Qt::Key_Return);
    settle();
    EXPECT_EQ(date->text(), " 4/07/2031");
    EXPECT_THAT(journal.lines(), Contains("accepted ?DATE= 4/07/2031"));
}

// Text that is no date is neither cleared nor sent, so the procedure never sees a value it could
// not use.
TEST_F(InputTest, DateEntryRefusesWhatItCannotRead) {
    auto* date = control<QLineEdit>(form, "?DATE");
    QTest::keyClicks(date, "someday");
    QTest::keyClick(date, Qt::Key_Return);
    settle();
    EXPECT_EQ(date->text(), "someday") << "the user may mend it";
    EXPECT_TRUE(journal.lines().empty());
}

TEST_F(InputTest, PressingAButtonSendsItsAcceptedEvent) {
    QTest::mouseClick(control<QPushButton>(form, "?OK"), Qt::LeftButton);
    settle();
    EXPECT_THAT(journal.lines(), ElementsAre("accepted ?OK"));
}

// Nothing here presses Enter or moves the focus out of the entry before the accelerator. The typed
// text must still be sent ahead of the button's event, or a procedure acting on the button would
// work with the old value.
TEST_F(InputTest, ButtonPressedByItsAcceleratorComesAfterWhatWasTyped) {
    auto* name = control<QLineEdit>(form, "?NAME");
    name->setFocus();
    QTest::keyClicks(name, "Work");
    QTest::keyClick(name, Qt::Key_O, Qt::AltModifier);
    // A button pressed by its accelerator shows itself pressed a moment before it clicks.
    waitUntil([&] {
        settle();
        return !journal.lines().empty() && journal.lines().back() == "accepted ?OK";
    });
    // The wait looks only at the last line, so the full order is checked here.
    EXPECT_THAT(journal.lines(), ElementsAre("accepted ?NAME=Work", "accepted ?OK"));
}

TEST_F(InputTest, TickingACheckBoxSendsItsOnAndOffValues) {
    auto* active = control<QCheckBox>(form, "?ACTIVE");
    QTest::mouseClick(active, Qt::LeftButton);
    settle();
    QTest::mouseClick(active, Qt::LeftButton);
    settle();
    EXPECT_THAT(journal.lines(), ElementsAre("accepted ?ACTIVE=1", "accepted ?ACTIVE=0"));
}

// The model's row 1 is the second row, which the procedure hears as "row 2". visualRect() answers
// in viewport coordinates, so the clicks go to the viewport. Contains is used because a double
// click also brings ordinary presses.
TEST_F(InputTest, PickingAListRowSendsTheRowAndDoubleClickAcceptsIt) {
    auto* list = control<QTreeView>(form, "?BROWSE:1");
    const QRect second = list->visualRect(list->model()->index(1, 0));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, second.center());
    settle();
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, second.center());
    settle();
    EXPECT_THAT(journal.lines(), Contains("new selection ?BROWSE:1 row 2"));
    EXPECT_THAT(journal.lines(), Contains("accepted ?BROWSE:1 row 2"));
}

// The click makes the first row current. Up then has no row to move to within the list, so the key
// becomes a request for the procedure to scroll.
TEST_F(InputTest, UpOnTheFirstRowAsksForTheRowsBefore) {
    auto* list = control<QTreeView>(form, "?BROWSE:1");
    list->setFocus();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      list->visualRect(list->model()->index(0, 0)).center());
    settle();
    QTest::keyClick(list, Qt::Key_Up);
    settle();
    EXPECT_THAT(journal.lines(), Contains("scroll up ?BROWSE:1"));
}

// The item is triggered directly, without opening the menu. value() gives null for a position past
// the end, so a missing item fails the assertion where indexing would be out of range.
TEST_F(InputTest, ChoosingAMenuItemSendsItsAcceptedEvent) {
    QMenu* file = qobject_cast<QMainWindow*>(form)->menuBar()->actions().value(0)->menu();
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(file->title(), "&File");
    QAction* save = file->actions().value(0);
    ASSERT_NE(save, nullptr);
    EXPECT_EQ(save->objectName(), "?FILESAVE");
    EXPECT_TRUE(file->actions().value(1)->isSeparator());
    save->trigger();
    settle();
    EXPECT_THAT(journal.lines(), ElementsAre("accepted ?FILESAVE"));
}

// The event names the option "?PRIORITY" and not the radio that was clicked, and carries that
// radio's value, 2. The other radio of the option must go off by itself.
TEST_F(InputTest, ChoosingARadioGivesItsOptionTheRadiosValue) {
    QTest::mouseClick(control<QRadioButton>(form, "?HIGH"), Qt::LeftButton);
    settle();
    EXPECT_THAT(journal.lines(), ElementsAre("accepted ?PRIORITY=2"));
    EXPECT_FALSE(control<QRadioButton>(form, "?LOW")->isChecked());
}

TEST_F(InputTest, ChoosingFromADropListSendsTheChoicesValue) {
    auto* colour = control<QComboBox>(form, "?COLOUR");
    colour->setCurrentIndex(1);
    // QComboBox emits activated() only for a choice made by the user, and setCurrentIndex() is not
    // one, so the signal is sent by hand to complete the choice.
    emit colour->activated(1);
    settle();
    EXPECT_THAT(journal.lines(), ElementsAre("accepted ?COLOUR=65535"));
}

// The typed "7.5" is read as a number and written back six characters wide with two decimals, as "
// 7.50".
TEST_F(InputTest, TypingIntoAComboReadsItThroughThePicture) {
    auto* amount = control<QComboBox>(form, "?AMOUNT");
    amount->lineEdit()->clear();
    QTest::keyClicks(amount->lineEdit(), "7.5");
    QTest::keyClick(amount->lineEdit(), Qt::Key_Return);
    settle();
    EXPECT_THAT(journal.lines(), Contains("accepted ?AMOUNT=  7.50"));
}

// One step brings the value to 4, shown right-aligned in three places. It is sent as a new
// selection, not as accepted.
TEST_F(InputTest, SpinArrowsMoveItsValue) {
    auto* count = control<QSpinBox>(form, "?COUNT");
    count->stepUp();
    settle();
    EXPECT_THAT(journal.lines(), ElementsAre("new selection ?COUNT=  4"));
}

// The visibility is checked before and after, since the two text controls lie on different tabs.
// Tab index 1 is reported as row 2.
TEST_F(InputTest, ChoosingATabShowsItsControlsAndTellsTheSheet) {
    auto* sheet = control<QTabWidget>(form, "?SHEET");
    auto* memo = control<QPlainTextEdit>(form, "?MEMO");
    auto* rich = form->findChild<QWidget*>("?RICH");
    EXPECT_TRUE(memo->isVisible());
    EXPECT_FALSE(rich->isVisible());
    QTest::mouseClick(sheet->tabBar(), Qt::LeftButton, {}, sheet->tabBar()->tabRect(1).center());
    settle();
    EXPECT_THAT(journal.lines(), Contains("new selection ?SHEET row 2"));
    EXPECT_FALSE(memo->isVisible());
    EXPECT_TRUE(rich->isVisible());
}

// Enter would only start a new line in a text box, so moving the focus to another control is what
// sends the text.
TEST_F(InputTest, TextBoxSendsItsTextWhenLeft) {
    auto* memo = control<QPlainTextEdit>(form, "?MEMO");
    memo->setFocus();
    QTest::keyClicks(memo, "two words");
    control<QLineEdit>(form, "?NAME")->setFocus();
    settle();
    EXPECT_THAT(journal.lines(), Contains("accepted ?MEMO=two words"));
}

// Both keys are pressed in the entry, and the event names that entry although the key was asked
// for by the window. F4 shows that other keys stay silent.
TEST_F(InputTest, AlertKeyOfTheWindowReachesTheProcedure) {
    QTest::keyClick(control<QLineEdit>(form, "?NAME"), Qt::Key_F3);
    QTest::keyClick(control<QLineEdit>(form, "?NAME"), Qt::Key_F4);
    settle();
    EXPECT_THAT(journal.lines(), ElementsAre("key F3 ?NAME")) << "F4 was not asked for";
}

// An alert key sends the pending text first, so the procedure handles the key with the current
// value, but unlike leaving the field it does not take the focus away.
TEST_F(InputTest, AlertKeyComesAfterWhatWasTypedInTheFieldAndTheFieldKeepsTheFocus) {
    auto* name = control<QLineEdit>(form, "?NAME");
    name->setFocus();
    QTest::keyClicks(name, "Wrok");
    QTest::keyClick(name, Qt::Key_F3);
    settle();
    EXPECT_THAT(journal.lines(), ElementsAre("accepted ?NAME=Wrok", "key F3 ?NAME"));
    EXPECT_TRUE(name->hasFocus());
}

TEST_F(InputTest, CloseBoxAsksTheProcedureAndTheWindowGoesWhenItCloses) {
    // QPointer turns null when the widget is deleted, so the wait below can ask about a window
    // that may already be gone.
    const QPointer<QWidget> shown = form;
    form->close();
    settle();
    EXPECT_THAT(journal.lines(), ElementsAre("close"));
    EXPECT_TRUE(waitUntil([&] { return shown.isNull() || !shown->isVisible(); }));
}

// There is no waiting here as in the close box test: after one settle() the window must already be
// hidden or deleted.
TEST_F(InputTest, WindowClosedByItsProcedureDisappearsAtOnce) {
    const QPointer<QWidget> shown = form;
    QTest::mouseClick(control<QPushButton>(form, "?CLOSE"), Qt::LeftButton);
    settle();
    EXPECT_TRUE(shown.isNull() || !shown->isVisible());
}

} // namespace
} // namespace qtview_test
