// A spin box whose numbers are shown and read through a picture, or which steps through a fixed list
// of choices.
#pragma once

#include "platform/core/Picture.h"
#include "platform/runtime/Control.h"

#include <QSpinBox>

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace qtview {

class PictureSpinBox final : public QSpinBox {
public:
    explicit PictureSpinBox(QWidget* parent);

    void setPicture(const std::string& picture);
    void setChoices(std::vector<rt::Choice> choices);
    void setBounds(int low, int high); // both 0 = every number, or every choice

    // The value as the control keeps it: the shown text, or the chosen choice's value.
    std::string controlValue() const;
    void setControlValue(const std::string& value);

    std::function<void()> onStep; // the user stepped with the arrows, the keys or the wheel

protected:
    QString textFromValue(int value) const override;
    int valueFromText(const QString& text) const override;
    QValidator::State validate(QString& text, int& position) const override;
    void stepBy(int steps) override;

private:
    std::optional<int> read(const QString& text) const;
    core::Picture picture_;
    std::vector<rt::Choice> choices_;
    int low_ = 0;
    int high_ = 0;
};

} // namespace qtview
