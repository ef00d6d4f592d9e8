#include "platform/qtview/ControlView.h"

#include "platform/qtview/Colours.h"
#include "platform/qtview/Fonts.h"

#include <QAction>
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
    const auto background = toQColor(colours.background);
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
    widget.setAutoFillBackground(background.has_value());
}

} // namespace qtview
