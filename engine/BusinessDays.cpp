/*
 * Picks a starting day by month arithmetic, then walks from it one day at a time until the
 * supplied test lets a day through.
 */
#include "engine/BusinessDays.h"

#include <algorithm>
#include <limits>

using core::DayNumber;

std::optional<DayNumber> firstBusinessDayFrom(DayNumber day, const HolidayOrWeekendTest& isOff) {
    // The bound is inclusive: the starting day and up to 366 days after it are tested.
    for (int step = 0; step <= kLongestHolidayWalk; ++step, ++day) {
        if (!isOff(day))
            return day;
    }
    return std::nullopt;
}

std::optional<DayNumber> lastBusinessDayUntil(DayNumber day, const HolidayOrWeekendTest& isOff) {
    for (int step = 0; step <= kLongestHolidayWalk; ++step, --day) {
        if (!isOff(day))
            return day;
    }
    return std::nullopt;
}

CalendarMonth CalendarMonth::plusMonths(std::int64_t months) const {
    const std::int64_t index = std::int64_t{year} * 12 + (month - 1) + months;
    // Division truncates toward zero, so negative indexes subtract 11 first to round down: index
    // -1 gives year -1 and month 12.
    const std::int64_t newYear = index >= 0 ? index / 12 : (index - 11) / 12;
    constexpr std::int64_t kYearLimit = std::numeric_limits<int>::max() / 24;
    return {static_cast<int>(std::clamp(newYear, -kYearLimit, kYearLimit)),
            static_cast<int>(index - newYear * 12) + 1};
}

CalendarMonth monthOf(DayNumber day) {
    const core::CivilDate date = core::civilFromDay(day);
    return {date.year, date.month};
}

CalendarMonth monthOfBusinessDayOccurrence(DayNumber occurrence, int dayOfMonth) {
    const core::CivilDate date = core::civilFromDay(occurrence);
    const CalendarMonth own{date.year, date.month};
    const int intendedDay = std::min(dayOfMonth, core::daysInMonth(date.year, date.month));
    // With day 30, an occurrence on 2 March 2026 lies before the 30th, so it belongs to February,
    // whose cut day, Saturday the 28th, pushed it over.
    return date.day < intendedDay ? own.plusMonths(-1) : own;
}

std::optional<DayNumber> firstBusinessDayOnOrAfterDay(CalendarMonth month, int dayOfMonth,
                                                      const HolidayOrWeekendTest& isOff) {
    const int day = std::clamp(dayOfMonth, 1, core::daysInMonth(month.year, month.month));
    return firstBusinessDayFrom(core::makeDate(month.month, day, month.year), isOff);
}
