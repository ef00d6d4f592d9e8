/*
 * Runs a QSpinBox in one of two modes that share its integer value. With choices the value is an
 * index into them; without, it is the number itself, written and read by the picture. Qt calls
 * textFromValue(), validate() and valueFromText() as the user edits, and the last two both rely on
 * read(). controlValue() and setControlValue() translate between the integer and the control's
 * text.
 */
#include "platform/qtview/PictureSpinBox.h"

#include <climits>
#include <cmath>

namespace qtview {
namespace {

// A choice without a value of its own counts by its text.
const std::string& valueOf(const rt::Choice& choice) {
    return choice.value.empty() ? choice.text : choice.value;
}

} // namespace

PictureSpinBox::PictureSpinBox(QWidget* parent) : QSpinBox(parent) {
    // Typed text then changes the value when editing ends, not at every key, so half-typed numbers
    // are not reported.
    setKeyboardTracking(false);
    setBounds(0, 0);
}

void PictureSpinBox::setPicture(const std::string& picture) {
    picture_ = core::Picture(picture);
    setAlignment(picture_.kind() == core::PictureKind::Number ? Qt::AlignRight : Qt::AlignLeft);
    update();
}

void PictureSpinBox::setChoices(std::vector<rt::Choice> choices) {
    choices_ = std::move(choices);
    // The range depends on the choices as well: with both bounds 0, a list of three makes it 0 to
    // 2.
    setBounds(low_, high_);
}

void PictureSpinBox::setBounds(int low, int high) {
    low_ = low;
    high_ = high;
    if (low == 0 && high == 0) {
        if (choices_.empty()) {
            setRange(INT_MIN / 2, INT_MAX / 2);
        } else {
            setRange(0, static_cast<int>(choices_.size()) - 1);
        }
    } else {
        // Bounds given the wrong way round are put in order: 10 and 1 give 1 to 10.
        setRange(std::min(low, high), std::max(low, high));
    }
}

std::string PictureSpinBox::controlValue() const {
    if (!choices_.empty()) {
        const int index = value();
        return index >= 0 && index < static_cast<int>(choices_.size()) ? valueOf(choices_[index])
                                                                       : std::string();
    }
    return textFromValue(value()).toStdString();
}

void PictureSpinBox::setControlValue(const std::string& text) {
    // A value set by the program must not be signalled like a change by the user. The blocker also
    // covers the early returns.
    const QSignalBlocker blocker(this);
    if (!choices_.empty()) {
        for (std::size_t i = 0; i < choices_.size(); ++i) {
            // The value or the shown text may match, and the first hit wins. If nothing matches,
            // the present choice stays.
            if (valueOf(choices_[i]) == text || choices_[i].text == text) {
                setValue(static_cast<int>(i));
                return;
            }
        }
        return;
    }
    if (const auto number = read(QString::fromStdString(text))) {
        setValue(*number);
    } else {
        // Unreadable text sets the number nearest to zero within the range: 5 for 5 to 10, -3 for
        // -10 to -3, and 0 for -5 to 5.
        setValue(minimum() > 0 ? minimum() : std::min(0, maximum()));
    }
}

QString PictureSpinBox::textFromValue(int value) const {
    if (!choices_.empty()) {
        return value >= 0 && value < static_cast<int>(choices_.size())
                   ? QString::fromStdString(choices_[value].text)
                   : QString();
    }
    return QString::fromStdString(picture_.format(static_cast<double>(value)));
}

std::optional<int> PictureSpinBox::read(const QString& text) const {
    if (!choices_.empty()) {
        for (std::size_t i = 0; i < choices_.size(); ++i) {
            if (QString::fromStdString(choices_[i].text).compare(text.trimmed(), Qt::CaseInsensitive) == 0) {
                return static_cast<int>(i);
            }
        }
        return std::nullopt;
    }
    const auto number = picture_.deformat(text.toStdString());
    if (!number || !std::isfinite(*number)) {
        return std::nullopt;
    }
    // Rounds halves away from zero: 2.5 becomes 3 and -2.5 becomes -3.
    return static_cast<int>(std::lround(*number));
}

int PictureSpinBox::valueFromText(const QString& text) const {
    // Text that cannot be read leaves the value as it was.
    return read(text).value_or(value());
}

QValidator::State PictureSpinBox::validate(QString& text, int&) const {
    const auto number = read(text);
    if (number && *number >= minimum() && *number <= maximum()) {
        return QValidator::Acceptable;
    }
    // Invalid would make Qt refuse the keystroke, so a text could not pass through unfinished
    // stages.
    return QValidator::Intermediate; // still being typed
}

void PictureSpinBox::stepBy(int steps) {
    const int before = value();
    QSpinBox::stepBy(steps);
    // A step against the end of the range changes nothing and is not reported.
    if (value() != before && onStep) {
        onStep();
    }
}

} // namespace qtview
