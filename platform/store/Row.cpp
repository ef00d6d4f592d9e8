/*
 * Reads a column value as a whole number, a real or a text, whichever of the three it holds. Each
 * function returns its own type unchanged and converts the other two.
 */
#include "platform/store/Row.h"

#include <charconv>
#include <cmath>

namespace store {

std::int64_t asInteger(const Value& value) {
    if (const auto* number = std::get_if<std::int64_t>(&value))
        return *number;
    // Halves round away from zero: 2.5 gives 3, and -2.5 gives -3.
    if (const auto* real = std::get_if<double>(&value))
        return static_cast<std::int64_t>(std::llround(*real));
    const std::string& text = std::get<std::string>(value);
    std::int64_t number = 0;
    // Reads the leading number only: "12ab" gives 12. Empty text, a leading blank or a number too
    // large leaves 0.
    std::from_chars(text.data(), text.data() + text.size(), number);
    return number;
}

double asReal(const Value& value) {
    if (const auto* real = std::get_if<double>(&value))
        return *real;
    if (const auto* number = std::get_if<std::int64_t>(&value))
        return static_cast<double>(*number);
    const std::string& text = std::get<std::string>(value);
    double real = 0;
    std::from_chars(text.data(), text.data() + text.size(), real);
    return real;
}

std::string asText(const Value& value) {
    if (const auto* text = std::get_if<std::string>(&value))
        return *text;
    if (const auto* number = std::get_if<std::int64_t>(&value))
        return std::to_string(*number);
    char buffer[64];
    // Writes the shortest digits that read back as the same double, so 0.1 gives "0.1". No
    // terminator is written; result.ptr marks the end.
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, std::get<double>(value));
    return std::string(buffer, result.ptr);
}

} // namespace store
