// Date routines shared by the recurrence computation, the alarm form and the holiday recalculation.
// Weekdays are numbered from Sunday here: 1 = Sunday ... 7 = Saturday (an alarm's weekday flags run from
// Monday instead).
#pragma once

#include "platform/core/DayNumber.h"

#include <cstdint>
#include <string_view>

enum class EndOfMonthMode {
    LastDay,  // the day number of the last day of the date's month
    DayCount, // the number of days in the date's month, 28 to 31
};
std::int32_t EndOfMonth(core::DayNumber date, EndOfMonthMode mode);

// "Sunday" ... "Saturday".
std::string_view DayOfWeekName(core::DayNumber date);
// 1 = Sunday ... 7 = Saturday.
int DayOfWeekNumber(core::DayNumber date);

// The last day of the date's month that falls on the weekday (1 = Sunday ... 7 = Saturday).
core::DayNumber LastWeekdayOfMonth(core::DayNumber date, int weekday);

// The date moved by count periods (backwards when count is negative). Periods, matched without regard to
// case: "D" days, "W" weeks, "F" fortnights, "4W" four weeks; "M" months, "Q" quarters, "HY" half years and
// "A" years, which keep the starting day of the month (and, for years, the month) and land on the month's
// last day when it is shorter: 31 January plus one month is the last day of February, plus two months
// 31 March; 29 February 2024 plus one year is 28 February 2025. Any other code leaves the date as it is.
core::DayNumber DateAdjust(std::string_view period, std::int32_t count, core::DayNumber date);
