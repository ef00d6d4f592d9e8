/*
 * Converts between doubles and plain text where no picture applies. Reading has two steps:
 * plainNumberText() strips the text to digits, point and sign, and readPlainNumber() parses what
 * is left, so "USD 2,000" is read as "2000". A number beyond the range of a double gives nothing,
 * as does a text with no digit.
 */
#include "platform/core/NumberText.h"

#include <charconv>

namespace core {

namespace {

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

} // namespace

std::string numberToText(double value) {
    // Minus zero also compares equal to 0, so it loses its sign here.
    if (value == 0)
        return "0";
    char buffer[400]; // the longest fixed form of a double (about 1e308, or 5e-324 with its zeros) fits
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
    return std::string(buffer, result.ptr);
}

std::string plainNumberText(std::string_view text) {
    const auto first = text.find_first_of("0123456789");
    if (first == std::string_view::npos)
        return {};
    const auto last = text.find_last_of("0123456789");
    // A minus counts anywhere before the first digit ("-$5"), but after the last digit only when
    // it touches it, so "5 -" reads as 5.
    const bool negative = text.substr(0, first).find('-') != std::string_view::npos ||
                          (last + 1 < text.size() && text[last + 1] == '-');
    std::string plain = negative ? "-" : "";
    // A point just before the first digit belongs to the number (".5").
    bool hasPoint = first > 0 && text[first - 1] == '.';
    if (hasPoint)
        plain += '.';
    for (std::size_t at = first; at <= last; ++at) {
        const char c = text[at];
        if (isDigit(c)) {
            plain += c;
        } else if (c == '.' && !hasPoint) {
            plain += c;
            hasPoint = true;
        }
    }
    return plain;
}

std::optional<double> readPlainNumber(std::string_view text) {
    const std::string plain = plainNumberText(text);
    if (plain.empty())
        return std::nullopt;
    double value = 0;
    const auto result = std::from_chars(plain.data(), plain.data() + plain.size(), value);
    if (result.ec != std::errc{})
        return std::nullopt;
    return value;
}

} // namespace core
