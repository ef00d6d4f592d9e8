// Enter on a drawn window presses its default button after what was typed, and stays with a multi-line text.
#include "tests/platform/qtview/QtViewFixture.h"

#include "platform/runtime/Window.h"
#include "tests/support/Journal.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include <gmock/gmock.h>

namespace qtview_test {
namespace {

using ::testing::ElementsAre;
using testing_support::Journal;

// The order matters: Tab out of the note must land on ?OK, the control after it.
const rt::WindowSpec kForm{.procedure = "SubjectForm",
                           .controls = {
                               rt::entry("?ALM:PARAMETERS", "@s40").at(8, 8, 100, 11),
                               rt::text("?ALM:NOTE").multiLine().at(8, 24, 100, 30),
                               rt::button("?OK", "&Post").asDefault().at(8, 60, 40, 14),
                           }};

class DefaultButtonTest : public QtViewFixture {
protected:
    void SetUp() override {
        start([this] {
            rt::Window window(kForm);
            while (auto event = window.accept()) {
                // Each line also records the entry's value at that moment, which shows whether the
                // typed text had arrived before the button was pressed.
                if (event->is(rt::event::Accepted))
                    journal.add("accepted " + window.state().find(event->control)->useName + "=" +
                                window.value("?ALM:PARAMETERS"));
            }
        });
        form = window("SubjectForm");
        ASSERT_NE(form, nullptr);
        // Drops whatever was noted while the window opened, so the tests see only what their own
        // keys cause.
        journal.clear();
    }
    // The form's thread writes into the journal until it ends.
    ~DefaultButtonTest() override { endThreads(); }

    // Destroyed before the base class is, so the threads must already have ended in this class's
    // destructor; leaving that to the base would be too late.
    Journal journal;
    QWidget* form = nullptr;
};

TEST_F(DefaultButtonTest, EnterInAnEntryPressesTheDefaultButtonAfterWhatWasTyped) {
    EXPECT_TRUE(control<QPushButton>(form, "?OK")->isDefault());
    auto* subject = control<QLineEdit>(form, "?ALM:PARAMETERS");
    subject->setFocus();
    QTest::keyClicks(subject, "Lunch");
    QTest::keyClick(subject, Qt::Key_Return);
    // The button's line is the last one expected, so once it is there the journal is complete.
    waitUntil([&] {
        settle();
        return !journal.lines().empty() && journal.lines().back().starts_with("accepted ?OK");
    });
    // One Return has two effects in a fixed order: the entry is accepted first, and the button
    // then finds "Lunch" already in the window.
    EXPECT_THAT(journal.lines(), ElementsAre("accepted ?ALM:PARAMETERS=Lunch", "accepted ?OK=Lunch"));
}

TEST_F(DefaultButtonTest, EnterInAMultiLineTextStartsANewLineAndTabMovesOn) {
    auto* note = control<QPlainTextEdit>(form, "?ALM:NOTE");
    note->setFocus();
    QTest::keyClicks(note, "a");
    QTest::keyClick(note, Qt::Key_Return);
    QTest::keyClicks(note, "b");
    settle();
    EXPECT_EQ(note->toPlainText(), "a\nb");
    // Return reached neither the default button nor the window; it only became part of the text.
    EXPECT_TRUE(journal.lines().empty());
    QTest::keyClick(note, Qt::Key_Tab);
    // Tab must leave the text as it was, not add a tab character, and take the focus onwards.
    EXPECT_EQ(note->toPlainText(), "a\nb");
    EXPECT_TRUE(control<QPushButton>(form, "?OK")->hasFocus());
}

} // namespace
} // namespace qtview_test
