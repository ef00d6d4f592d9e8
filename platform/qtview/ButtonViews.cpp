/*
 * Turns button, check, option and radio controls into Qt widgets and reports what the user does
 * with them. Each view builds its widget under the given parent and sends user clicks to the sink,
 * while apply carries program changes the other way into the widget. Radios send nothing
 * themselves: they join their option's button group, and the option reports the chosen value. An
 * option must therefore exist before the radios that are to join it.
 */
#include "platform/qtview/ButtonViews.h"

#include "platform/qtview/PictureFiles.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>

namespace qtview {

// Whether the frame is a group box is settled here from the text at creation; a plain widget has
// no title to change later.
QWidget* makeFrame(const rt::Control& control, QWidget* parent) {
    QWidget* frame = control.text.empty() ? new QWidget(parent)
                                          : new QGroupBox(QString::fromStdString(control.text), parent);
    frame->setObjectName(QString::fromStdString(control.useName));
    frame->setFocusPolicy(Qt::NoFocus);
    return frame;
}

// ---- ButtonView ----

ButtonView::ButtonView(const rt::Control& control, InputSink& sink, QWidget* parent, bool onToolbar)
    : ControlView(control, sink), toolButton_(onToolbar) {
    if (onToolbar) {
        auto* tool = new QToolButton(parent);
        tool->setAutoRaise(true);
        tool->setFocusPolicy(Qt::NoFocus);
        button_ = tool;
    } else {
        auto* push = new QPushButton(parent);
        push->setDefault(control.isDefault); // drawn as the button Enter presses
        button_ = push;
    }
    button_->setObjectName(QString::fromStdString(control.useName));
    // Needs button_ and toolButton_ set already, since it writes to the one and branches on the
    // other.
    showTextAndIcon(control);
    button_->setToolTip(QString::fromStdString(control.tip));
    applyLook(*button_, control);
    QObject::connect(button_, &QAbstractButton::clicked, context(), [this] {
        rt::Event input;
        input.number = rt::event::Accepted;
        send(std::move(input));
    });
}

QWidget* ButtonView::placedWidget() {
    return button_;
}

void ButtonView::apply(const rt::Control& control, rt::ControlProperty property) {
    if (property == rt::ControlProperty::Text || property == rt::ControlProperty::Icon) {
        showTextAndIcon(control);
    }
    ControlView::apply(control, property);
}

void ButtonView::showTextAndIcon(const rt::Control& control) {
    // Runs for text and icon changes alike, so a tool button that loses its picture falls back to
    // its text.
    const QIcon icon = loadIcon(control.icon);
    button_->setIcon(icon);
    QString text = QString::fromStdString(control.text);
    if (toolButton_) {
        // A tool button shows its picture alone; its text is still its accessible name.
        static_cast<QToolButton*>(button_.data())
            ->setToolButtonStyle(icon.isNull() ? Qt::ToolButtonTextOnly : Qt::ToolButtonIconOnly);
    }
    button_->setText(text);
}

// ---- CheckView ----

CheckView::CheckView(const rt::Control& control, InputSink& sink, QWidget* parent)
    : ControlView(control, sink), box_(new QCheckBox(QString::fromStdString(control.text), parent)),
      onValue_(control.onValue), offValue_(control.offValue) {
    box_->setObjectName(QString::fromStdString(control.useName));
    // Only an exact match with the on value ticks the box: with on "Y" and off "N", a value of
    // "N", "" or "X" leaves it clear.
    box_->setChecked(control.value == control.onValue);
    box_->setToolTip(QString::fromStdString(control.tip));
    applyLook(*box_, control);
    // Qt emits clicked for user action but not for setChecked, so values set through apply are not
    // sent back as input.
    QObject::connect(box_, &QCheckBox::clicked, context(),
                     [this](bool checked) { sendValue(checked ? onValue_ : offValue_); });
}

QWidget* CheckView::placedWidget() {
    return box_;
}

void CheckView::apply(const rt::Control& control, rt::ControlProperty property) {
    switch (property) {
    case rt::ControlProperty::Text:
        box_->setText(QString::fromStdString(control.text));
        break;
    case rt::ControlProperty::Value:
        if (!isEcho(control.value)) {
            box_->setChecked(control.value == control.onValue);
        }
        break;
    default:
        ControlView::apply(control, property);
    }
}

// ---- OptionView ----

OptionView::OptionView(const rt::Control& control, InputSink& sink, QWidget* parent)
    : ControlView(control, sink), frame_(makeFrame(control, parent)),
      group_(std::make_unique<QButtonGroup>()), value_(control.value) {
    frame_->setToolTip(QString::fromStdString(control.tip));
    applyLook(*frame_, control);
    QObject::connect(group_.get(), &QButtonGroup::buttonClicked, context(), [this](QAbstractButton* button) {
        // The cast holds because addRadio is the only way into the group and takes radios only.
        const auto found = values_.find(static_cast<QRadioButton*>(button));
        if (found != values_.end()) {
            // Kept so that a later showValue, such as when another radio joins, does not undo the
            // user's choice.
            value_ = found->second;
            sendValue(found->second);
        }
    });
}

// Defined here because destroying the unique_ptr needs the full QButtonGroup type, which the
// header only declares.
OptionView::~OptionView() = default;

QWidget* OptionView::placedWidget() {
    return frame_;
}

void OptionView::addRadio(QRadioButton* radio, const std::string& value) {
    group_->addButton(radio);
    values_[radio] = value;
    // The map holds raw pointers, so a dying radio must leave it before showValue walks it again.
    // With the group as context, the handler cannot run once the group is gone.
    QObject::connect(radio, &QObject::destroyed, group_.get(), [this, radio] { values_.erase(radio); });
    // The value may name a radio that joins late: with value "B", nothing is ticked after "A"
    // joins, and "B" is ticked once it joins.
    showValue();
}

void OptionView::apply(const rt::Control& control, rt::ControlProperty property) {
    switch (property) {
    case rt::ControlProperty::Text:
        if (auto* box = qobject_cast<QGroupBox*>(frame_.data())) {
            box->setTitle(QString::fromStdString(control.text));
        }
        break;
    case rt::ControlProperty::Value:
        if (!isEcho(control.value)) {
            value_ = control.value;
            showValue();
        }
        break;
    default:
        ControlView::apply(control, property);
    }
}

void OptionView::showValue() {
    // No radio is ticked while the value names none of them.
    group_->setExclusive(false);
    // An exclusive group refuses to untick its ticked radio, hence the switch around this loop.
    // With "B" ticked and the value now "X", both "A" and "B" end up clear.
    for (const auto& [radio, value] : values_) {
        radio->setChecked(value == value_);
    }
    group_->setExclusive(true);
}

// ---- RadioView ----

RadioView::RadioView(const rt::Control& control, InputSink& sink, QWidget* parent, OptionView* option)
    : ControlView(control, sink), radio_(new QRadioButton(QString::fromStdString(control.text), parent)) {
    radio_->setObjectName(QString::fromStdString(control.useName));
    radio_->setToolTip(QString::fromStdString(control.tip));
    applyLook(*radio_, control);
    // Without an option the radio joins no group, and no click of it is reported from here.
    if (option) {
        option->addRadio(radio_, control.onValue);
    }
}

QWidget* RadioView::placedWidget() {
    return radio_;
}

void RadioView::apply(const rt::Control& control, rt::ControlProperty property) {
    if (property == rt::ControlProperty::Text) {
        radio_->setText(QString::fromStdString(control.text));
        return;
    }
    ControlView::apply(control, property);
}

} // namespace qtview
