// The layout of a date or time picture, parsed once from a strftime pattern: how a day number or a time
// value is shown and how a shown text is read back. Used by Picture; names (months, weekdays, AM and PM)
// come from the DateTimeFormats the caller passes.
#pragma once

#include "platform/core/DateTimeFormats.h"
#include "platform/core/DayNumber.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace core {

class DateTimeLayout {
public:
    // Any text parses; what the layout does not understand shows nothing (see DateTimeFormats.h).
    explicit DateTimeLayout(std::string_view pattern);

    std::string formatDate(DayNumber day, const DateTimeFormats& names) const;
    std::string formatTime(TimeValue time, const DateTimeFormats& names) const;

    // Reading is lenient about separators and blanks: the numbers are taken in the layout's order, a
    // month may be given by name, a weekday name is passed over, and a run of digits without separators
    // is split by the layout ("311059"). A year of one or two digits gets the century that puts the date
    // within the 80 years before and the 20 years after `today`. Nothing when the text is not a real date.
    std::optional<DayNumber> readDate(std::string_view text, const DateTimeFormats& names,
                                      DayNumber today) const;
    // Hours, minutes and seconds in that order, with AM or PM after them when given. Nothing when the text
    // is not a time of day.
    std::optional<TimeValue> readTime(std::string_view text, const DateTimeFormats& names) const;

    // Characters of every formatted text, or 0 when that depends on the value (names of differing
    // lengths, unpadded numbers).
    int fixedWidth(const DateTimeFormats& names) const;

    enum class Field {
        Literal,
        Day,
        Month,
        MonthAbbreviation,
        MonthName,
        TwoDigitYear,
        Year,
        WeekdayAbbreviation,
        WeekdayName,
        Hour24,
        Hour12,
        Minute,
        Second,
        Meridiem,
    };
    struct Element {
        Field field = Field::Literal;
        char padding = 0; // '0', ' ', or 0 for none
        bool upper = false;
        bool lower = false;
        std::string literal;
    };

private:
    std::vector<Element> elements_;
};

} // namespace core
