// Controls the user types into or chooses a value in.
//
//   entry, text       the text, read back through the picture, when the user leaves it or presses Enter
//                     -> Accepted with the shown text (a text the picture cannot read is refused with a
//                     beep and keeps the focus); lines pasted into an entry are joined, each line break
//                     a blank
//   multi-line text   the text when the user leaves it -> Accepted
//   rich text         the document as RTF when the user leaves it -> Accepted; the selected characters
//                     whenever they change -> NewSelection
//   spin              a step of its arrows (by the control's step) -> NewSelection; a typed value, read
//                     through the picture when the user leaves it or presses Enter -> Accepted (a text it
//                     cannot read is refused)
//   drop list, combo  an entry chosen -> Accepted with the choice's value; a combo's typed text as an entry
#pragma once

#include "platform/core/Picture.h"
#include "platform/qtview/ControlView.h"

#include <QPointer>

#include <string>
#include <utility>
#include <vector>

class QLineEdit;
class QPlainTextEdit;
class QTextEdit;
class QWidget;

namespace qtview {

class ChoiceBox;
class PictureSpinBox;

class EntryView final : public ControlView {
public:
    EntryView(const rt::Control& control, InputSink& sink, QWidget* parent);
    QWidget* placedWidget() override;
    void apply(const rt::Control& control, rt::ControlProperty property) override;
    bool finishTyping() override;

private:
    void takePicture(const std::string& picture);
    QPointer<QLineEdit> edit_;
    core::Picture picture_;
    std::string value_; // the model's value or what was sent since
    bool edited_ = false;
};

class TextView final : public ControlView {
public:
    TextView(const rt::Control& control, InputSink& sink, QWidget* parent);
    QWidget* placedWidget() override;
    void apply(const rt::Control& control, rt::ControlProperty property) override;
    bool finishTyping() override;

private:
    void show(const std::string& value);
    void sendSelection();
    void showSelection();
    QPointer<QPlainTextEdit> plain_;
    QPointer<QTextEdit> rich_;
    std::pair<int, int> selection_{}; // a rich text's, as the model knows it
    bool edited_ = false;
};

class SpinView final : public ControlView {
public:
    SpinView(const rt::Control& control, InputSink& sink, QWidget* parent);
    QWidget* placedWidget() override;
    void apply(const rt::Control& control, rt::ControlProperty property) override;
    bool finishTyping() override;

private:
    QPointer<PictureSpinBox> spin_;
    std::string value_;
};

class ChoiceView final : public ControlView {
public:
    // A drop list offers its choices only; a combo also takes typed text through its picture.
    ChoiceView(const rt::Control& control, InputSink& sink, QWidget* parent);
    QWidget* placedWidget() override;
    void apply(const rt::Control& control, rt::ControlProperty property) override;
    bool finishTyping() override;

private:
    void fillChoices();
    void showValue();
    void choose(int index);
    QPointer<ChoiceBox> box_;
    std::vector<rt::Choice> choices_;
    core::Picture picture_;
    std::string value_;
};

} // namespace qtview
