#include "platform/qtview/ControlView.h"

#include "platform/qtview/Colours.h"
#include "platform/qtview/Fonts.h"

#include <QAbstractScrollArea>
#include <QAction>
#include <QLineEdit>
#include <QVariant>
#include <QWidget>

#include <utility>

namespace qtview {

void ControlView::apply(const rt::Control& control, rt::ControlProperty property) {
    QWidget* widget = focusWidget();
    if (!widget) {
        return;
    }
    switch (property) {
    case rt::ControlProperty::Tip:
        widget->setToolTip(QString::fromStdString(control.tip));
        break;
    case rt::ControlProperty::Font:
    case rt::ControlProperty::Colours:
        applyLook(*widget, control);
        break;
    case rt::ControlProperty::TabStop:
        // Still reached by a click; only Tab and Shift+Tab pass it by.
        if (widget->focusPolicy() & Qt::ClickFocus) {
            widget->setFocusPolicy(static_cast<Qt::FocusPolicy>(
                control.tabStop ? widget->focusPolicy() | Qt::TabFocus : widget->focusPolicy() & ~Qt::TabFocus));
        }
        break;
    default:
        break;
    }
}

void ControlView::setShown(bool shown) {
    if (toolbarAction_) {
        toolbarAction_->setVisible(shown);
    } else if (QWidget* widget = placedWidget()) {
        widget->setVisible(shown);
    }
}

void ControlView::setEnabled(bool enabled) {
    if (toolbarAction_) {
        toolbarAction_->setEnabled(enabled);
    } else if (QWidget* widget = placedWidget()) {
        widget->setEnabled(enabled);
    }
}

void ControlView::send(rt::Event input) {
    input.control = number_;
    sink_.send(std::move(input));
}

void ControlView::sendValue(std::string value, rt::EventNumber number) {
    sentValues_.push_back(value);
    rt::Event input;
    input.number = number;
    input.value = std::move(value);
    send(std::move(input));
}

bool ControlView::isEcho(const std::string& value) {
    if (!sentValues_.empty() && sentValues_.front() == value) {
        sentValues_.pop_front();
        return true;
    }
    sentValues_.clear(); // the program set a value of its own
    return false;
}

void ControlView::applyLook(QWidget& widget, const rt::Control& control) {
    applyFontAndColours(widget, control.font, control.colours);
}

namespace {

// A frame would outline the text over the picture behind it, so a transparent control has none; the frame
// it had comes back when it takes a colour again.
void showFrame(QWidget& widget, bool shown) {
    static constexpr const char* kTakenFrame = "belltideTakenFrame"; // the frame style it had
    const QVariant taken = widget.property(kTakenFrame);
    auto* edit = qobject_cast<QLineEdit*>(&widget);
    auto* area = qobject_cast<QAbstractScrollArea*>(&widget);
    if (shown != taken.isValid() || (!edit && !area)) {
        return; // as wanted already
    }
    if (shown) {
        edit ? edit->setFrame(true) : area->setFrameStyle(taken.toInt());
        widget.setProperty(kTakenFrame, QVariant());
    } else {
        widget.setProperty(kTakenFrame, area ? area->frameStyle() : 0);
        edit ? edit->setFrame(false) : area->setFrameStyle(QFrame::NoFrame);
    }
    if (area) {
        area->viewport()->setAutoFillBackground(shown);
    }
}

} // namespace

void applyFontAndColours(QWidget& widget, const rt::Font& font, const rt::Colours& colours) {
    // Fonts and palettes built from empty ones carry only what the model sets; every other attribute
    // stays inherited from the window, so a change of the window's font reaches the control.
    widget.setFont(toQFont(font, QFont()));

    QPalette palette;
    const auto text = toQColor(colours.text != rt::kOwnColour ? colours.text : font.colour);
    if (text) {
        for (const auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) {
            palette.setColor(role, *text);
        }
    }
    const bool transparent = colours.background == rt::kTransparent;
    const auto background = transparent ? std::optional<QColor>(Qt::transparent) : toQColor(colours.background);
    if (background) {
        for (const auto role : {QPalette::Window, QPalette::Base, QPalette::Button}) {
            palette.setColor(role, *background);
        }
    }
    if (const auto selected = toQColor(colours.selectedText)) {
        palette.setColor(QPalette::HighlightedText, *selected);
    }
    if (const auto selected = toQColor(colours.selectedBackground)) {
        palette.setColor(QPalette::Highlight, *selected);
    }
    widget.setPalette(palette);
    widget.setAutoFillBackground(background.has_value() && !transparent);
    showFrame(widget, !transparent);
}

} // namespace qtview
