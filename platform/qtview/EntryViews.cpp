/*
 * Keeps widgets and the model's values in step, both ways, for text, spin and choice controls. The
 * constructors fill a widget from its control and connect its signals; from then on typing goes
 * out through finishTyping and the program's changes come in through apply. Between the two,
 * value_ (where a view has one) is the last value known to both sides, so an unchanged text is not
 * sent again, and edited_ marks text typed but not yet sent. Values for which isEcho answers true
 * are passed over in apply. A finishTyping that returns false has refused the text and called the
 * user back to it.
 */
#include "platform/qtview/EntryViews.h"

#include "platform/qtview/ChoiceBox.h"
#include "platform/qtview/PictureField.h"
#include "platform/qtview/PictureSpinBox.h"
#include "platform/qtview/RichTextDocument.h"
#include "platform/richtext/RtfReader.h"
#include "platform/richtext/RtfWriter.h"

#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QTextCursor>
#include <QTextEdit>
#include <QTimer>

#include <algorithm>
#include <functional>

namespace qtview {
namespace {

// What a choice stands for in the model: its value, or its text when it has no value. A choice
// "Red" with value "R" gives "R"; without a value it gives "Red". The result refers into the
// choice, so it must not outlive it.
const std::string& valueOf(const rt::Choice& choice) {
    return choice.value.empty() ? choice.text : choice.value;
}

// Calls back when the watched widget loses the focus, for as long as `owner` lives. A window takes down its
// views before their widgets, and a widget taken down with the focus loses it then: the call back must go
// with the view, not with the widget.
class FocusOutWatcher final : public QObject {
public:
    FocusOutWatcher(QObject* watched, QObject* owner, std::function<void()> onFocusOut)
        : QObject(owner), onFocusOut_(std::move(onFocusOut)) {
        // The filter needs no removal by hand: Qt drops it when this object is deleted along with
        // its owner.
        watched->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::FocusOut) {
            onFocusOut_();
        }
        // False passes the event on, so the widget still does its own focus handling (hiding the
        // cursor, for one).
        return false;
    }

private:
    std::function<void()> onFocusOut_;
};

// A text the picture cannot read stays, selected, with the focus, so the user can mend it.
template <class Field> bool refuse(Field* field) {
    QApplication::beep();
    // The refusal usually comes while the focus is on its way to another widget, and focus set now
    // would be lost to that move. A zero timer runs once the event loop is back, after the move.
    // With the field as its context, the call is dropped if the field is deleted first.
    QTimer::singleShot(0, field, [field] {
        field->setFocus();
        field->selectAll();
    });
    return false;
}

// A one-line field shows what it will hold: lines pasted or dropped into it come together, each line
// break a blank.
void keepOnOneLine(QLineEdit* edit, QObject* context) {
    // textEdited is emitted for the user's edits and not for setText, so the setText below does
    // not call this again.
    QObject::connect(edit, &QLineEdit::textEdited, context, [edit](const QString& text) {
        // The pair comes first in the pattern, so a "\r\n" gives one blank and not two.
        static const QRegularExpression lineBreak(QStringLiteral("\r\n|\r|\n"));
        if (!text.contains(lineBreak)) {
            return;
        }
        // setText moves the cursor to the end, so its place is worked out first, by joining the
        // text left of it in the same way. In "a\r\nb" with the cursor at 4, the left part becomes
        // "a b" and the cursor goes to 3.
        const int cursor = QString(text.left(edit->cursorPosition())).replace(lineBreak, QStringLiteral(" ")).size();
        edit->setText(QString(text).replace(lineBreak, QStringLiteral(" ")));
        edit->setCursorPosition(cursor);
    });
}

} // namespace

// ---- EntryView ----

EntryView::EntryView(const rt::Control& control, InputSink& sink, QWidget* parent)
    : ControlView(control, sink), edit_(new QLineEdit(parent)), value_(control.value) {
    edit_->setObjectName(QString::fromStdString(control.useName));
    edit_->setText(QString::fromStdString(control.value));
    edit_->setReadOnly(control.readOnly);
    edit_->setEchoMode(control.password ? QLineEdit::Password : QLineEdit::Normal);
    edit_->setToolTip(QString::fromStdString(control.tip));
    takePicture(control.picture);
    applyLook(*edit_, control);
    keepOnOneLine(edit_, context());
    // Typing is marked here and not by comparing texts: the program's own setText leaves edited_
    // alone, so a value it set is not checked against the picture when the user merely passes
    // through.
    QObject::connect(edit_, &QLineEdit::textEdited, context(), [this] { edited_ = true; });
    QObject::connect(edit_, &QLineEdit::editingFinished, context(), [this] { finishTyping(); });
}

QWidget* EntryView::placedWidget() {
    return edit_;
}

void EntryView::takePicture(const std::string& picture) {
    picture_ = core::Picture(picture);
    const int limit = typingLimit(picture_);
    // 32767 is the default limit of a QLineEdit; setting it lifts the limit an earlier picture
    // left behind.
    edit_->setMaxLength(limit > 0 ? limit : 32767);
    edit_->setAlignment(picture_.kind() == core::PictureKind::Number ? Qt::AlignRight : Qt::AlignLeft);
}

bool EntryView::finishTyping() {
    // editingFinished comes on Enter and again when the focus leaves. After the first has been
    // dealt with, edited_ is false and the second does nothing. A refused text leaves edited_
    // true, so it is tried again next time.
    if (!edited_) {
        return true;
    }
    const auto shown = normaliseTyped(picture_, edit_->text().toStdString());
    if (!shown) {
        return refuse(edit_.data());
    }
    edited_ = false;
    // Setting an equal text would still move the cursor and clear the undo history, so it is left
    // out.
    if (QString::fromStdString(*shown) != edit_->text()) {
        edit_->setText(QString::fromStdString(*shown));
    }
    if (*shown != value_) {
        value_ = *shown;
        sendValue(*shown);
    }
    return true;
}

void EntryView::apply(const rt::Control& control, rt::ControlProperty property) {
    switch (property) {
    case rt::ControlProperty::Value:
        if (!isEcho(control.value)) {
            // The program's value wins over typing in progress: with edited_ cleared, leaving the
            // field afterwards sends nothing.
            value_ = control.value;
            edited_ = false;
            if (edit_->text() != QString::fromStdString(control.value)) {
                edit_->setText(QString::fromStdString(control.value));
            }
        }
        break;
    case rt::ControlProperty::ReadOnly:
        edit_->setReadOnly(control.readOnly);
        break;
    case rt::ControlProperty::Picture:
        // The text shown is not put into the new picture's form here; that picture is applied to
        // it when typing is next finished.
        takePicture(control.picture);
        break;
    default:
        ControlView::apply(control, property);
    }
}

// ---- TextView ----

TextView::TextView(const rt::Control& control, InputSink& sink, QWidget* parent)
    : ControlView(control, sink) {
    // Exactly one of rich_ and plain_ is created and the other stays null; the other methods tell
    // the two kinds of control apart by that.
    QWidget* widget = nullptr;
    if (control.kind == rt::ControlKind::RichText) {
        rich_ = new QTextEdit(parent);
        rich_->setAcceptRichText(true);
        QObject::connect(rich_, &QTextEdit::textChanged, context(), [this] { edited_ = true; });
        // One move of the cursor can raise both signals; sendSelection drops the second, as the
        // span is then already in selection_.
        QObject::connect(rich_, &QTextEdit::selectionChanged, context(), [this] { sendSelection(); });
        QObject::connect(rich_, &QTextEdit::cursorPositionChanged, context(), [this] { sendSelection(); });
        widget = rich_;
    } else {
        plain_ = new QPlainTextEdit(parent);
        plain_->setTabChangesFocus(true); // as in a form's text box: Tab moves on, Enter starts a line
        QObject::connect(plain_, &QPlainTextEdit::textChanged, context(), [this] { edited_ = true; });
        widget = plain_;
    }
    widget->setObjectName(QString::fromStdString(control.useName));
    widget->setToolTip(QString::fromStdString(control.tip));
    show(control.value);
    apply(control, rt::ControlProperty::ReadOnly);
    applyLook(*widget, control);
    // Neither text widget has an editingFinished signal, so the loss of the focus stands in for
    // it.
    new FocusOutWatcher(widget, context(), [this] { finishTyping(); });
}

QWidget* TextView::placedWidget() {
    return rich_ ? static_cast<QWidget*>(rich_) : static_cast<QWidget*>(plain_);
}

// Puts a value from the model into the widget without reporting it as the user's work: signals are
// blocked while the text changes, and edited_ is cleared at the end. Rich text is read as RTF if
// it looks like it, otherwise taken as plain text.
void TextView::show(const std::string& value) {
    const QString text = QString::fromStdString(value);
    if (rich_) {
        const QSignalBlocker blocker(rich_);
        if (richtext::looksLikeRtf(value)) {
            fillTextDocument(*rich_->document(), richtext::readRtf(value));
        } else {
            rich_->setPlainText(text);
        }
        // Replacing the content loses the selection, so the one the model knows is put back while
        // the signals are still blocked.
        showSelection();
    } else if (plain_ && plain_->toPlainText() != text) {
        // This is reached only for a text that differs, so the same value coming again leaves the
        // cursor and the undo history alone.
        const QSignalBlocker blocker(plain_);
        plain_->setPlainText(text);
    }
    edited_ = false;
}

bool TextView::finishTyping() {
    if (edited_) {
        // No copy of the value is kept to compare with: an edit that was undone by hand is sent as
        // well. There is no picture here, so nothing is refused and the result is always true.
        edited_ = false;
        sendValue(rich_ ? richtext::writeRtf(documentOf(*rich_->document())) : plain_->toPlainText().toStdString());
    }
    return true;
}

void TextView::sendSelection() {
    const QTextCursor cursor = rich_->textCursor();
    // The anchor comes first and the moving end second, so a selection dragged backwards from 8 to
    // 3 is sent as (8, 3). Without a selection both are the cursor's position, and a plain cursor
    // move is sent too.
    const std::pair span{cursor.anchor(), cursor.position()};
    if (span == selection_) {
        return;
    }
    selection_ = span;
    rt::Event input;
    input.number = rt::event::NewSelection;
    input.span = span;
    send(std::move(input));
}

// Selects selection_ in the document, cut to its length but without changing selection_ itself.
// The caller must have blocked the signals of rich_, or the cut span would go back to the model as
// a new selection.
void TextView::showSelection() {
    QTextCursor cursor(rich_->document());
    // characterCount includes the closing paragraph mark, which the cursor cannot pass. "abc"
    // counts 4, so the last position is 3, and a selection of (2, 10) is shown as (2, 3).
    const int end = rich_->document()->characterCount() - 1;
    cursor.setPosition(std::clamp(selection_.first, 0, end));
    cursor.setPosition(std::clamp(selection_.second, 0, end), QTextCursor::KeepAnchor);
    rich_->setTextCursor(cursor);
}

void TextView::apply(const rt::Control& control, rt::ControlProperty property) {
    switch (property) {
    case rt::ControlProperty::Value:
        if (!isEcho(control.value)) {
            show(control.value);
        }
        break;
    case rt::ControlProperty::Range:
        if (rich_) {
            selection_ = {control.rangeLow, control.rangeHigh};
            const QSignalBlocker blocker(rich_);
            showSelection();
        }
        break;
    case rt::ControlProperty::ReadOnly:
        if (rich_) {
            rich_->setReadOnly(control.readOnly);
        } else {
            plain_->setReadOnly(control.readOnly);
        }
        break;
    default:
        ControlView::apply(control, property);
    }
}

// ---- SpinView ----

SpinView::SpinView(const rt::Control& control, InputSink& sink, QWidget* parent)
    : ControlView(control, sink), spin_(new PictureSpinBox(parent)) {
    spin_->setObjectName(QString::fromStdString(control.useName));
    spin_->setToolTip(QString::fromStdString(control.tip));
    spin_->setPicture(control.picture);
    spin_->setChoices(control.choices);
    spin_->setBounds(control.rangeLow, control.rangeHigh);
    // With choices, a step is one entry whatever the control says. Otherwise the control's step
    // counts, but at least 1, so that a step of 0 does not leave the arrows dead.
    spin_->setSingleStep(control.choices.empty() ? std::max(control.step, 1) : 1);
    spin_->setReadOnly(control.readOnly);
    spin_->setControlValue(control.value);
    // Read back from the box and not copied from the control, since finishTyping compares value_
    // with what the box returns.
    value_ = spin_->controlValue();
    applyLook(*spin_, control);
    spin_->onStep = [this] {
        // With value_ brought up to date here, leaving the field after a step finds no difference
        // and sends no second event for it.
        value_ = spin_->controlValue();
        sendValue(value_, rt::event::NewSelection);
    };
    QObject::connect(spin_, &QAbstractSpinBox::editingFinished, context(), [this] { finishTyping(); });
}

bool SpinView::finishTyping() {
    if (!spin_->hasAcceptableInput()) {
        return refuse(spin_.data());
    }
    // Turns the typed text into the box's value first, so that controlValue does not return the
    // one from before the typing.
    spin_->interpretText();
    const std::string shown = spin_->controlValue();
    if (shown != value_) {
        value_ = shown;
        sendValue(shown);
    }
    return true;
}

QWidget* SpinView::placedWidget() {
    return spin_;
}

void SpinView::apply(const rt::Control& control, rt::ControlProperty property) {
    switch (property) {
    case rt::ControlProperty::Value:
        if (!isEcho(control.value)) {
            spin_->setControlValue(control.value);
            value_ = control.value;
        }
        break;
    case rt::ControlProperty::Picture:
        spin_->setPicture(control.picture);
        break;
    case rt::ControlProperty::Choices:
        spin_->setChoices(control.choices);
        // The value is set again so that it is shown by the new choices.
        spin_->setControlValue(control.value);
        break;
    case rt::ControlProperty::Range:
        spin_->setBounds(control.rangeLow, control.rangeHigh);
        break;
    case rt::ControlProperty::ReadOnly:
        spin_->setReadOnly(control.readOnly);
        break;
    default:
        ControlView::apply(control, property);
    }
}

// ---- ChoiceView ----

ChoiceView::ChoiceView(const rt::Control& control, InputSink& sink, QWidget* parent)
    : ControlView(control, sink), box_(new ChoiceBox(parent)), choices_(control.choices),
      picture_(control.picture), value_(control.value) {
    box_->setObjectName(QString::fromStdString(control.useName));
    box_->setToolTip(QString::fromStdString(control.tip));
    box_->setMaxVisibleItems(12);
    if (control.kind == rt::ControlKind::Combo) {
        box_->setEditable(true);
        // By default Enter would add the typed text to the list, and the box's rows would no
        // longer match the indexes of choices_.
        box_->setInsertPolicy(QComboBox::NoInsert);
        box_->lineEdit()->setMaxLength(typingLimit(picture_) > 0 ? typingLimit(picture_) : 32767);
        keepOnOneLine(box_->lineEdit(), context());
        QObject::connect(box_->lineEdit(), &QLineEdit::editingFinished, context(),
                         [this] { finishTyping(); });
    }
    fillChoices();
    applyLook(*box_, control);
    // activated is raised by the user's choice and not by setCurrentIndex, so showing a value
    // never counts as choosing one.
    QObject::connect(box_, &QComboBox::activated, context(), [this](int index) { choose(index); });
}

QWidget* ChoiceView::placedWidget() {
    return box_;
}

// Rebuilds the list in the order of choices_, so that a row of the box is also an index into
// choices_. Clearing loses the current entry, which showValue then finds again from value_.
void ChoiceView::fillChoices() {
    const QSignalBlocker blocker(box_);
    box_->clear();
    for (const auto& choice : choices_) {
        box_->addItem(QString::fromStdString(choice.text));
    }
    box_->fitPopup();
    showValue();
}

// The first choice standing for value_ is shown. With none, a drop list goes blank and a combo
// shows value_ itself. For value_ "R" and a choice "Red" with value "R", the combo's field reads
// "Red".
void ChoiceView::showValue() {
    const QSignalBlocker blocker(box_);
    int index = -1;
    for (std::size_t i = 0; i < choices_.size(); ++i) {
        if (valueOf(choices_[i]) == value_) {
            index = static_cast<int>(i);
            break;
        }
    }
    box_->setCurrentIndex(index);
    if (box_->isEditable()) {
        box_->setEditText(QString::fromStdString(index >= 0 ? choices_[index].text : value_));
    }
}

void ChoiceView::choose(int index) {
    // Index -1, no entry, ends here as well.
    if (index < 0 || index >= static_cast<int>(choices_.size())) {
        return;
    }
    const std::string& chosen = valueOf(choices_[index]);
    if (chosen != value_) {
        value_ = chosen;
        sendValue(chosen);
    }
}

bool ChoiceView::finishTyping() {
    if (!box_->isEditable()) {
        return true; // a drop list's choice goes as it is made
    }
    const QString typed = box_->currentText();
    // Entries are tried before the picture, so an entry's text need not fit the picture and gives
    // its value: typing "Red" sends "R". The match is exact, including case, and the first of
    // equal texts wins.
    for (std::size_t i = 0; i < choices_.size(); ++i) {
        if (QString::fromStdString(choices_[i].text) == typed) {
            choose(static_cast<int>(i));
            return true;
        }
    }
    const auto shown = normaliseTyped(picture_, typed.toStdString());
    if (!shown) {
        return refuse(box_->lineEdit());
    }
    box_->setEditText(QString::fromStdString(*shown));
    if (*shown != value_) {
        value_ = *shown;
        sendValue(*shown);
    }
    return true;
}

void ChoiceView::apply(const rt::Control& control, rt::ControlProperty property) {
    switch (property) {
    case rt::ControlProperty::Value:
        if (!isEcho(control.value)) {
            value_ = control.value;
            showValue();
        }
        break;
    case rt::ControlProperty::Choices:
        // value_ stays as it is, so a value the old list lacked is shown as an entry if the new
        // one has it.
        choices_ = control.choices;
        fillChoices();
        break;
    case rt::ControlProperty::Picture:
        picture_ = core::Picture(control.picture);
        break;
    default:
        ControlView::apply(control, property);
    }
}

} // namespace qtview
