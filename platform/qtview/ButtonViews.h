// Buttons, check boxes and option groups with their radios.
//
//   button  pressed -> Accepted
//   check   ticked or cleared -> Accepted with its on or off value
//   option  a radio chosen -> Accepted on the option with that radio's value
#pragma once

#include "platform/qtview/ControlView.h"

#include <QPointer>

#include <map>
#include <memory>

class QAbstractButton;
class QButtonGroup;
class QCheckBox;
class QGroupBox;
class QRadioButton;
class QWidget;

namespace qtview {

// The frame of a group or option: a titled box, or without a title an area that draws nothing.
QWidget* makeFrame(const rt::Control& control, QWidget* parent);

class ButtonView final : public ControlView {
public:
    // A button on a toolbar is a tool button showing its icon (its text when it has none).
    ButtonView(const rt::Control& control, InputSink& sink, QWidget* parent, bool onToolbar);
    QWidget* placedWidget() override;
    void apply(const rt::Control& control, rt::ControlProperty property) override;

private:
    void showTextAndIcon(const rt::Control& control);
    QPointer<QAbstractButton> button_;
    bool toolButton_;
};

class CheckView final : public ControlView {
public:
    CheckView(const rt::Control& control, InputSink& sink, QWidget* parent);
    QWidget* placedWidget() override;
    void apply(const rt::Control& control, rt::ControlProperty property) override;

private:
    QPointer<QCheckBox> box_;
    std::string onValue_;
    std::string offValue_;
};

class OptionView final : public ControlView {
public:
    OptionView(const rt::Control& control, InputSink& sink, QWidget* parent);
    ~OptionView() override;
    QWidget* placedWidget() override;
    void apply(const rt::Control& control, rt::ControlProperty property) override;

    // Radios join their option when they are made; the option then ticks the one its value names.
    void addRadio(QRadioButton* radio, const std::string& value);

private:
    void showValue();
    QPointer<QWidget> frame_;
    std::unique_ptr<QButtonGroup> group_;
    std::map<QRadioButton*, std::string> values_;
    std::string value_;
};

class RadioView final : public ControlView {
public:
    RadioView(const rt::Control& control, InputSink& sink, QWidget* parent, OptionView* option);
    QWidget* placedWidget() override;
    void apply(const rt::Control& control, rt::ControlProperty property) override;

private:
    QPointer<QRadioButton> radio_;
};

} // namespace qtview
