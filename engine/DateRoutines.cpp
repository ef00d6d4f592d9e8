/*
 * Answers calendar questions by converting day numbers to civil dates and back, and moves dates by
 * coded periods. A period code is looked up in one table, which turns the count into days, added
 * directly, or months, added by calendar arithmetic. No state is kept between calls.
 */
#include "engine/DateRoutines.h"

#include "platform/core/CaseFolding.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <limits>

using core::DayNumber;

namespace {

// Indexed by core::weekday, which counts from 0 for Sunday, so the order must not change.
constexpr std::array<std::string_view, 7> kWeekdayNames{"Sunday",   "Monday", "Tuesday", "Wednesday",
                                                        "Thursday", "Friday", "Saturday"};

struct Period {
    std::string_view code;
    bool inMonths; // else in days
    int size;
};

// "A" counts whole years of twelve months, so a yearly date keeps its calendar day and month.
constexpr std::array<Period, 8> kPeriods{{{"D", false, 1},
                                          {"W", false, 7},
                                          {"F", false, 14},
                                          {"4W", false, 28},
                                          {"M", true, 1},
                                          {"Q", true, 3},
                                          {"HY", true, 6},
                                          {"A", true, 12}}};

// Far-fetched counts must not overflow; the date then simply stops at the end of the range.
DayNumber toDayNumber(std::int64_t day) {
    return static_cast<DayNumber>(std::clamp<std::int64_t>(day, std::numeric_limits<DayNumber>::min(),
                                                           std::numeric_limits<DayNumber>::max()));
}

DayNumber addMonthsKeepingDay(DayNumber date, std::int64_t months) {
    const core::CivilDate from = core::civilFromDay(date);
    const std::int64_t monthIndex = std::int64_t{from.year} * 12 + (from.month - 1) + months;
    // Rounds down for negative indexes too, which keeps the month computed below within 1 to 12.
    const std::int64_t year = monthIndex >= 0 ? monthIndex / 12 : (monthIndex - 11) / 12;
    const int month = static_cast<int>(monthIndex - year * 12) + 1;
    const int toYear = static_cast<int>(std::clamp<std::int64_t>(year, std::numeric_limits<int>::min() / 2,
                                                                 std::numeric_limits<int>::max() / 2));
    // The day is cut only for the landing month. One call for two months from 31 January gives 31
    // March, while two calls for one month each give 28 or 29 March.
    return core::makeDate(month, std::min(from.day, core::daysInMonth(toYear, month)), toYear);
}

} // namespace

std::int32_t EndOfMonth(DayNumber date, EndOfMonthMode mode) {
    const core::CivilDate c = core::civilFromDay(date);
    const int length = core::daysInMonth(c.year, c.month);
    return mode == EndOfMonthMode::DayCount ? length : core::makeDate(c.month, length, c.year);
}

std::string_view DayOfWeekName(DayNumber date) {
    return kWeekdayNames[static_cast<std::size_t>(core::weekday(date))];
}

int DayOfWeekNumber(DayNumber date) {
    return core::weekday(date) + 1;
}

DayNumber LastWeekdayOfMonth(DayNumber date, int weekday) {
    assert(weekday >= 1 && weekday <= 7);
    const DayNumber last = EndOfMonth(date, EndOfMonthMode::LastDay);
    const int lastWeekday = DayOfWeekNumber(last);
    // Adding 7 keeps the remainder from going negative. If the month ends on a Tuesday (3) and
    // Friday (6) is wanted, (3 - 6 + 7) % 7 steps back 4 days.
    return last - (lastWeekday - weekday + 7) % 7;
}

DayNumber DateAdjust(std::string_view period, std::int32_t count, DayNumber date) {
    const auto match = std::find_if(kPeriods.begin(), kPeriods.end(), [&](const Period& p) {
        return core::equalsIgnoringCase(period, p.code);
    });
    if (match == kPeriods.end())
        return date;
    // Multiplied in 64 bits, since a large count of weeks would overflow 32 bits before the result
    // could be clamped.
    const std::int64_t steps = std::int64_t{count} * match->size;
    return match->inMonths ? addMonthsKeepingDay(date, steps) : toDayNumber(date + steps);
}
