// Business days: the days that are neither a Saturday, a Sunday nor a holiday. The business-day recurrences,
// the alarm form's move to a business day and the holiday recalculation all step over the other days the
// same way, through these functions.
#pragma once

#include "platform/core/DayNumber.h"

#include <cstdint>
#include <functional>
#include <optional>

// True for a Saturday, a Sunday or a holiday (IsHolidayOrWeekend over the thread's Holidays file, or a table
// in tests).
using HolidayOrWeekendTest = std::function<bool(core::DayNumber)>;

// No year holds this many holidays in a row; a walk that goes further is stopped rather than run on.
inline constexpr int kLongestHolidayWalk = 366;

// The day itself or the first business day after it; nothing when none follows within the walk's limit.
std::optional<core::DayNumber> firstBusinessDayFrom(core::DayNumber day, const HolidayOrWeekendTest& isOff);
// The day itself or the last business day before it; nothing when none comes within the walk's limit.
std::optional<core::DayNumber> lastBusinessDayUntil(core::DayNumber day, const HolidayOrWeekendTest& isOff);

struct CalendarMonth {
    int year = 0;
    int month = 0; // 1..12

    CalendarMonth plusMonths(std::int64_t months) const;
    friend bool operator==(const CalendarMonth&, const CalendarMonth&) = default;
};

CalendarMonth monthOf(core::DayNumber day);

// The month whose "first business day on or after day N" an occurrence is. An occurrence that falls before
// day N of its own month (N cut to that month's length) was pushed over from the month before, by a weekend,
// holidays or a day N beyond the end of a short month, so it belongs to that month; stepping from the month
// it belongs to never skips a month.
CalendarMonth monthOfBusinessDayOccurrence(core::DayNumber occurrence, int dayOfMonth);

// The first business day on or after day N of the month, N cut to the month's length.
std::optional<core::DayNumber> firstBusinessDayOnOrAfterDay(CalendarMonth month, int dayOfMonth,
                                                            const HolidayOrWeekendTest& isOff);
