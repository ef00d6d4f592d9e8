// The value of one cell as a caller hands it over: a number or a text, read as whichever the cell type needs.
#pragma once

#include "libs/tabulor/TabulorApi.h"

#include <concepts>
#include <string>
#include <string_view>
#include <utility>
#include <variant>

namespace tabulor {

class TABULOR_API CellValue {
public:
    CellValue(double number) : value_(number) {}
    template <std::integral Integer> CellValue(Integer number) : value_(static_cast<double>(number)) {}
    CellValue(std::string text) : value_(std::move(text)) {}
    CellValue(std::string_view text) : value_(std::string(text)) {}
    CellValue(const char* text) : value_(std::string(text)) {}

    // A text is read as a number when it holds one (blanks around it allowed), otherwise as 0.
    double number() const;
    // A number is written in the shortest form that reads back as the same number.
    std::string text() const;

private:
    std::variant<double, std::string> value_;
};

} // namespace tabulor
