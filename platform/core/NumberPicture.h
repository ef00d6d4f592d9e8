// The layout of a number picture, parsed once from what follows "@N":
//   [currency] [sign] [fill] size [grouping] [places] [sign] [currency] [B]
// Used by Picture; see Picture.h for what each part means.
//
// Numbers are doubles. Every number field of the data files (whole numbers up to 64 bits that stay below
// 2^53 in practice, decimals of a few places) converts to a double and back without change, and rounding is
// done on the shortest decimal text of the double, not on its binary value, so 2.675 shown with two places is
// 2.68 as the user expects, never 2.67.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace core {

struct NumberPicture {
    enum class Sign { Hidden, LeadingMinus, TrailingMinus, Parentheses };

    std::string currencyBefore;
    std::string currencyAfter;
    Sign sign = Sign::Hidden;
    char fill = 0;           // '0', '*' or ' '; 0 suppresses leading zeros without filling
    int size = 0;            // total width in characters; 0 for the number's own width
    char grouping = ',';     // 0 for none
    char decimalPoint = '.'; // 0 for an implied decimal point
    int places = 0;
    bool blankWhenZero = false;

    // Nothing when the text does not follow the layout above.
    static std::optional<NumberPicture> parse(std::string_view layout);

    std::string format(double value) const;
    // Blank reads as 0; nothing when the text holds anything but the number, its sign, its grouping, its
    // decimal point, fill characters and the picture's currency texts.
    std::optional<double> read(std::string_view shown) const;
};

} // namespace core
