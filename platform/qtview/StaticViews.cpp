/*
 * Builds the Qt widgets for controls that are only looked at and carries the program's changes
 * into them. Each view makes its widget under the given parent, watches it through a QPointer and
 * hands it out by placedWidget for the window to place. Changes arrive through apply: labels,
 * images and progress bars treat their own properties and pass the others to ControlView, while
 * AreaView handles a fixed few and ignores the rest.
 */
#include "platform/qtview/StaticViews.h"

#include "platform/qtview/ButtonViews.h"
#include "platform/qtview/ImageWidget.h"
#include "platform/qtview/PictureFiles.h"

#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QProgressBar>

namespace qtview {
namespace {

QWidget* makeArea(const rt::Control& control, QWidget* parent) {
    if (control.kind == rt::ControlKind::Group) {
        return makeFrame(control, parent);
    }
    auto* frame = new QFrame(parent);
    if (control.kind == rt::ControlKind::Box) {
        frame->setFrameShape(QFrame::Box);
    } else if (control.kind == rt::ControlKind::Panel) {
        frame->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    } else {
        // Whatever is neither group, box nor panel becomes a line along its longer side: 40 by 0
        // lies across, 0 by 12 stands upright, and equal sides lie across.
        const bool across = control.position.width >= control.position.height;
        frame->setFrameStyle((across ? QFrame::HLine : QFrame::VLine) | QFrame::Sunken);
    }
    return frame;
}

} // namespace

// ---- LabelView ----

LabelView::LabelView(const rt::Control& control, InputSink& sink, QWidget* parent)
    : ControlView(control, sink), label_(new QLabel(parent)),
      prompt_(control.kind == rt::ControlKind::Prompt) {
    label_->setObjectName(QString::fromStdString(control.useName));
    // Left to itself, QLabel guesses the format and would draw text that looks like markup as rich
    // text.
    label_->setTextFormat(Qt::PlainText);
    label_->setWordWrap(control.multiLine);
    label_->setToolTip(QString::fromStdString(control.tip));
    // The first text takes the same path as later changes; prompt_ is already set by the
    // initialiser list, which apply relies on.
    apply(control, rt::ControlProperty::Text);
    applyLook(*label_, control);
}

QWidget* LabelView::placedWidget() {
    return label_;
}

// Qt moves the focus to the buddy when the access key is pressed. WindowWidget picks the first
// later control that accepts focus.
void LabelView::setBuddy(QWidget* buddy) {
    label_->setBuddy(buddy);
}

void LabelView::apply(const rt::Control& control, rt::ControlProperty property) {
    if (property != rt::ControlProperty::Text) {
        ControlView::apply(control, property);
        return;
    }
    QString text = QString::fromStdString(control.text);
    if (!prompt_) {
        text.replace('&', QStringLiteral("&&")); // a string shows its text as it is
    }
    label_->setText(text);
}

// ---- AreaView ----

AreaView::AreaView(const rt::Control& control, InputSink& sink, QWidget* parent)
    : ControlView(control, sink), area_(makeArea(control, parent)), kind_(control.kind) {
    area_->setObjectName(QString::fromStdString(control.useName));
    area_->setFocusPolicy(Qt::NoFocus);
    area_->setToolTip(QString::fromStdString(control.tip));
    applyLook(*area_, control);
}

QWidget* AreaView::placedWidget() {
    return area_;
}

void AreaView::apply(const rt::Control& control, rt::ControlProperty property) {
    // Hidden and Enabled need no case here: WindowWidget follows them with refreshStates, which
    // calls setShown and setEnabled on its views.
    switch (property) {
    case rt::ControlProperty::Text:
        // For a widget other than a QGroupBox the cast gives null and the text is dropped.
        if (auto* box = qobject_cast<QGroupBox*>(area_.data())) {
            box->setTitle(QString::fromStdString(control.text));
        }
        break;
    case rt::ControlProperty::Tip:
        area_->setToolTip(QString::fromStdString(control.tip));
        break;
    case rt::ControlProperty::Font:
    case rt::ControlProperty::Colours:
        applyLook(*area_, control);
        break;
    default:
        break;
    }
}

// ---- ImageView ----

ImageView::ImageView(const rt::Control& control, InputSink& sink, QWidget* parent)
    : ControlView(control, sink), image_(new ImageWidget(parent)) {
    image_->setObjectName(QString::fromStdString(control.useName));
    image_->setToolTip(QString::fromStdString(control.tip));
    image_->setPicture(loadPixmap(control.icon), control.imageLayout);
}

QWidget* ImageView::placedWidget() {
    return image_;
}

void ImageView::apply(const rt::Control& control, rt::ControlProperty property) {
    if (property == rt::ControlProperty::Icon) {
        // If the control declares no width or height, WindowWidget places the controls again after
        // this, as the new picture may change the size.
        image_->setPicture(loadPixmap(control.icon), control.imageLayout);
        return;
    }
    ControlView::apply(control, property);
}

// ---- ProgressView ----

ProgressView::ProgressView(const rt::Control& control, InputSink& sink, QWidget* parent)
    : ControlView(control, sink), bar_(new QProgressBar(parent)) {
    bar_->setObjectName(QString::fromStdString(control.useName));
    bar_->setToolTip(QString::fromStdString(control.tip));
    bar_->setTextVisible(false);
    // The range goes in before the value, since QProgressBar ignores a value outside its range:
    // 250 would be lost against the default 0 to 100. A high end below the low one is raised to
    // it, so 10 to 5 becomes 10 to 10.
    bar_->setRange(control.rangeLow, std::max(control.rangeHigh, control.rangeLow));
    showValue(control.value);
    applyLook(*bar_, control);
}

QWidget* ProgressView::placedWidget() {
    return bar_;
}

void ProgressView::showValue(const std::string& value) {
    try {
        // stoi reads the leading number and ignores what follows, so "42%" gives 42. Empty text,
        // words or a number too large for int throw, and the bar then falls back to its low end.
        bar_->setValue(std::stoi(value));
    } catch (const std::exception&) {
        bar_->setValue(bar_->minimum());
    }
}

void ProgressView::apply(const rt::Control& control, rt::ControlProperty property) {
    switch (property) {
    case rt::ControlProperty::Value:
        showValue(control.value);
        break;
    case rt::ControlProperty::Range:
        bar_->setRange(control.rangeLow, std::max(control.rangeHigh, control.rangeLow));
        // The value is set again because the old range may have refused it: 150 is ignored under 0
        // to 100 but fits once the range is 0 to 200.
        showValue(control.value);
        break;
    default:
        ControlView::apply(control, property);
    }
}

} // namespace qtview
