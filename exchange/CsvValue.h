// The value of one field handed to the CSV writer: a text, a whole number (integers of any width, and dates
// and times as their day numbers and time values) or a decimal with places.
#pragma once

#include <concepts>
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>

class CsvValue {
public:
    CsvValue(std::string_view text) : value_(text) {}
    CsvValue(const char* text) : value_(std::string_view(text)) {}
    // Any text field (a std::string or a fixed-width field of a record).
    template <class Text>
    requires(std::convertible_to<const Text&, std::string_view> && !std::integral<Text>)
        CsvValue(const Text& text)
        : value_(std::string_view(text)) {}
    template <std::integral Whole>
    requires(!std::same_as<Whole, bool>) CsvValue(Whole whole) : value_(static_cast<std::int64_t>(whole)) {}
    CsvValue(double decimal) : value_(decimal) {}

    bool isText() const { return std::holds_alternative<std::string_view>(value_); }
    std::string_view text() const { return std::get<std::string_view>(value_); }
    bool isWhole() const { return std::holds_alternative<std::int64_t>(value_); }
    std::int64_t whole() const { return std::get<std::int64_t>(value_); }
    double decimal() const { return std::get<double>(value_); }

private:
    std::variant<std::string_view, std::int64_t, double> value_;
};
