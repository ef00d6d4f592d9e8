/*
 * Converts between number and text with the charconv functions, which ignore the locale, so the
 * decimal sign is a point on every machine.
 */
#include "libs/tabulor/CellValue.h"

#include <array>
#include <charconv>

namespace tabulor {

double CellValue::number() const {
    if (const double* number = std::get_if<double>(&value_))
        return *number;
    std::string_view text = std::get<std::string>(value_);
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos)
        return 0;
    text = text.substr(first, text.find_last_not_of(' ') - first + 1);
    // from_chars takes a minus sign but no plus, so "+5" needs its sign removed.
    if (text.front() == '+')
        text.remove_prefix(1);
    double number = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    // The whole text must be used up: "12 kg" gives 0, not 12, and so does a number too large for
    // a double.
    return error == std::errc() && end == text.data() + text.size() ? number : 0;
}

std::string CellValue::text() const {
    if (const std::string* text = std::get_if<std::string>(&value_))
        return *text;
    // The shortest form of a double needs at most 24 characters, so 32 are enough.
    std::array<char, 32> buffer{};
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), std::get<double>(value_));
    return std::string(buffer.data(), result.ptr);
}

} // namespace tabulor
