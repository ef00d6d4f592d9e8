// Controls that show something and take no typing: prompts and strings, groups, boxes, panels, lines,
// images and progress bars (regions: RegionView.h).
#pragma once

#include "platform/qtview/ControlView.h"

#include <QPointer>

class QLabel;
class QProgressBar;

namespace qtview {

class ImageWidget;

class LabelView final : public ControlView {
public:
    // A prompt shows its "&" access key, which moves the focus to the control after it (see setBuddy).
    LabelView(const rt::Control& control, InputSink& sink, QWidget* parent);
    QWidget* placedWidget() override;
    void apply(const rt::Control& control, rt::ControlProperty property) override;
    void setBuddy(QWidget* buddy);

private:
    QPointer<QLabel> label_;
    bool prompt_;
};

// Group, box, panel and line: an area drawn behind the controls placed over it.
class AreaView final : public ControlView {
public:
    AreaView(const rt::Control& control, InputSink& sink, QWidget* parent);
    QWidget* placedWidget() override;
    QWidget* focusWidget() override { return nullptr; }
    void apply(const rt::Control& control, rt::ControlProperty property) override;

private:
    QPointer<QWidget> area_;
    rt::ControlKind kind_;
};

class ImageView final : public ControlView {
public:
    ImageView(const rt::Control& control, InputSink& sink, QWidget* parent);
    QWidget* placedWidget() override;
    void apply(const rt::Control& control, rt::ControlProperty property) override;

private:
    QPointer<ImageWidget> image_;
};

class ProgressView final : public ControlView {
public:
    ProgressView(const rt::Control& control, InputSink& sink, QWidget* parent);
    QWidget* placedWidget() override;
    void apply(const rt::Control& control, rt::ControlProperty property) override;

private:
    void showValue(const std::string& value);
    QPointer<QProgressBar> bar_;
};

} // namespace qtview
