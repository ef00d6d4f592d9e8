// Numbers as plain text, with no picture: how a number is written when no picture applies, and the number
// a text holds when it is read without one.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace core {

// The shortest text that reads back as the same double, never in exponent form: 3, -1.5, 0.1. Minus zero is
// 0.
std::string numberToText(double value);

// The number a text holds, as text: its digits, its first decimal point and a minus sign that stands before
// the first digit or right after the last; every other character is dropped ("$1,234.50-" gives "-1234.50").
// Empty when the text holds no digit.
std::string plainNumberText(std::string_view text);

// The number of a plain number text (the form plainNumberText gives); nothing when it holds no digit.
std::optional<double> readPlainNumber(std::string_view text);

} // namespace core
