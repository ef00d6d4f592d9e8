// What the user typed into a control reaches the window before any way of acting that leaves the field
// where it is: the button's accelerator, Enter on the default button, a menu command, a toolbar button,
// the close box. Every control kind that takes typed text against every way of acting.
#include "tests/platform/qtview/QtViewFixture.h"

#include "platform/runtime/Window.h"
#include "tests/support/Journal.h"

#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTextEdit>
#include <QToolButton>

#include <gmock/gmock.h>

#include <string>
#include <vector>

namespace qtview_test {
namespace {

using ::testing::AllOf;
using ::testing::Contains;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::StartsWith;
using testing_support::Journal;

const rt::WindowSpec kForm{
    .procedure = "TypedForm",
    .caption = "Typed Form",
    .controls = {
        rt::menuBar({rt::menu("?RECORDMENU", "&Record", {rt::item("?SAVE", "&Save")})}),
        rt::toolbar({rt::button("?TOOLSAVE", "Save")}),
        rt::entry("?SUBJECT", "@s20").at(8, 8, 100, 11),
        rt::spin("?DATE", "@D17").at(8, 22, 64, 12).value("12/17/2026"),
        rt::spin("?HOUR", "@N02", 0, 12).at(76, 22, 26, 12).value("7"),
        rt::spin("?PERCENT", "@N4~%~B", 0, 100).at(106, 22, 40, 12),
        rt::combo("?CATEGORY", "@s20", {{"Home"}, {"Work"}}).at(8, 38, 80, 12),
        rt::text("?NOTE").multiLine().at(8, 54, 100, 30),
        rt::richText("?RICH").at(112, 54, 100, 30),
        rt::button("?POST", "&Post").asDefault().at(8, 90, 40, 14),
    }};

const std::vector<std::string> kFields{"?SUBJECT", "?DATE", "?HOUR", "?PERCENT", "?CATEGORY", "?NOTE", "?RICH"};

// Writes every field's value as the window holds it when the user acts: "act ?FIELD=value".
void runForm(Journal& journal) {
    rt::Window window(kForm);
    while (auto event = window.accept()) {
        const bool closing = event->is(rt::event::CloseWindow);
        if (closing || (event->is(rt::event::Accepted) && event->control == window.number("?POST")) ||
            (event->is(rt::event::Accepted) && event->control == window.number("?SAVE")) ||
            (event->is(rt::event::Accepted) && event->control == window.number("?TOOLSAVE"))) {
            for (const auto& field : kFields) {
                journal.add("act " + field + "=" + window.value(field));
            }
        }
        if (closing) {
            break;
        }
    }
}

enum class Way { Accelerator, EnterOnDefault, Menu, Toolbar, CloseBox };

const char* nameOf(Way way) {
    switch (way) {
    case Way::Accelerator:
        return "accelerator";
    case Way::EnterOnDefault:
        return "Enter on the default button";
    case Way::Menu:
        return "menu command";
    case Way::Toolbar:
        return "toolbar button";
    case Way::CloseBox:
        return "close box";
    }
    return "";
}

struct Kind {
    const char* field;
    const char* typed;
    const char* stored;  // what the window holds, or a part of it (a rich text's RTF)
    bool takesEnter;     // Enter is the control's own: a new line
};

const Kind kKinds[] = {
    {"?SUBJECT", "Lunch 会", "Lunch 会", false},
    {"?DATE", "12/18/2026", "12/18/2026", false},
    {"?HOUR", "8", "08", false},
    {"?PERCENT", "40", "40%", false},
    {"?CATEGORY", "Gärten", "Gärten", false},
    {"?NOTE", "Хлеб, Straße, 5 €", "Хлеб, Straße, 5 €", true},
    {"?RICH", "Käse, bitte", "se, bitte", true}, // the RTF writes ä as an escape
};

class TypedTextFirstTest : public QtViewFixture {
protected:
    void SetUp() override {
        start([this] { runForm(journal); });
        form = window("TypedForm");
        ASSERT_NE(form, nullptr);
    }

    // Types as a user does who clicked into the control and replaced what it showed.
    QWidget* typeInto(const Kind& kind) {
        QWidget* widget = form->findChild<QWidget*>(QString::fromStdString(kind.field));
        if (!widget) {
            ADD_FAILURE() << "no " << kind.field;
            return nullptr;
        }
        QWidget* typedInto = widget;
        if (auto* spin = qobject_cast<QAbstractSpinBox*>(widget)) {
            spin->setFocus();
            spin->selectAll();
        } else if (auto* combo = qobject_cast<QComboBox*>(widget)) {
            combo->setFocus();
            combo->lineEdit()->selectAll();
            typedInto = combo->lineEdit();
        } else {
            widget->setFocus();
        }
        // Key by key with each key's text, as the desktop's input method gives letters no key of its own.
        for (const QChar letter : QString::fromUtf8(kind.typed)) {
            QTest::sendKeyEvent(QTest::Click, typedInto, Qt::Key_unknown, QString(letter), Qt::NoModifier);
        }
        return typedInto;
    }

    void act(Way way, QWidget* typedInto) {
        switch (way) {
        case Way::Accelerator:
            QTest::keyClick(typedInto, Qt::Key_P, Qt::AltModifier);
            break;
        case Way::EnterOnDefault:
            QTest::keyClick(typedInto, Qt::Key_Return);
            break;
        case Way::Menu:
            qobject_cast<QMainWindow*>(form)->menuBar()->actions().value(0)->menu()->actions().value(0)->trigger();
            break;
        case Way::Toolbar:
            control<QToolButton>(form, "?TOOLSAVE")->click();
            break;
        case Way::CloseBox:
            form->close();
            break;
        }
    }

    Journal journal;
    QWidget* form = nullptr;
};

TEST_F(TypedTextFirstTest, EveryWayOfActingComesAfterWhatWasTypedInEveryKindOfControl) {
    for (const Way way : {Way::Accelerator, Way::EnterOnDefault, Way::Menu, Way::Toolbar, Way::CloseBox}) {
        for (const Kind& kind : kKinds) {
            if (way == Way::EnterOnDefault && kind.takesEnter) {
                continue;
            }
            SCOPED_TRACE(std::string(nameOf(way)) + ", typed into " + kind.field);
            if (!form) {
                SetUp();
            }
            journal.clear();
            QWidget* typedInto = typeInto(kind);
            ASSERT_NE(typedInto, nullptr);
            act(way, typedInto);
            // An accelerator's button shows itself pressed a moment before it clicks.
            waitUntil([&] {
                settle();
                return !journal.lines().empty();
            });
            EXPECT_THAT(journal.lines(), Contains(AllOf(StartsWith(std::string("act ") + kind.field + "="),
                                                        HasSubstr(kind.stored))));
            if (way == Way::CloseBox) {
                settle();
                form = nullptr; // the procedure ended with the window
            }
        }
    }
}

TEST_F(TypedTextFirstTest, ATypedValueThatCannotBeReadHoldsTheActionBackAndKeepsTheFocus) {
    for (const char* field : {"?DATE", "?HOUR"}) {
        SCOPED_TRACE(field);
        journal.clear();
        QWidget* typedInto = typeInto({field, "99/99/x", "", false});
        QTest::keyClick(typedInto, Qt::Key_P, Qt::AltModifier);
        auto* post = control<QPushButton>(form, "?POST");
        waitUntil([&] { return !post->isDown(); }); // clicked as it comes up
        settle();
        EXPECT_THAT(journal.lines(), IsEmpty()) << "nothing acted on the value before";
        EXPECT_TRUE(form->findChild<QWidget*>(field)->hasFocus());
    }
}

TEST_F(TypedTextFirstTest, LinesPastedIntoAOneLineEntryShowAsTheyAreStored) {
    QApplication::clipboard()->setText("Meet at noon\r\nRoom 4");
    auto* subject = control<QLineEdit>(form, "?SUBJECT");
    subject->setFocus();
    QTest::keyClick(subject, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(subject->text(), "Meet at noon Room 4");
    QTest::keyClick(subject, Qt::Key_Return);
    waitUntil([&] {
        settle();
        return !journal.lines().empty();
    });
    EXPECT_THAT(journal.lines(), Contains("act ?SUBJECT=Meet at noon Room 4"));
}

TEST_F(TypedTextFirstTest, EnterOnAFocusedButtonPressesIt) {
    QTest::keyClicks(control<QLineEdit>(form, "?SUBJECT"), "Lunch");
    auto* post = control<QPushButton>(form, "?POST");
    post->setFocus();
    QTest::keyClick(post, Qt::Key_Return);
    waitUntil([&] {
        settle();
        return !journal.lines().empty();
    });
    EXPECT_THAT(journal.lines(), Contains("act ?SUBJECT=Lunch"));
}

} // namespace
} // namespace qtview_test
