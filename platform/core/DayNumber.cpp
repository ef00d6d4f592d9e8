/*
 * Converts between calendar dates, day numbers and clock times with integer arithmetic alone.
 * makeDate and civilFromDay run the same scheme in opposite directions: years start on 1 March, so
 * the leap day comes last, and 400 of them make a cycle of 146097 days. kDayZero shifts between
 * that scheme's 1970 base and day 0. floorDiv rounds down, so months and times below zero carry
 * into the period before.
 */
#include "platform/core/DayNumber.h"

namespace core {
namespace {

// Days from 1 March of year 0 style computation (proleptic Gregorian), relative to 1970-01-01.
constexpr std::int64_t daysFromCivil(std::int64_t y, int m, int d) {
    y -= m <= 2;
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const std::int64_t yoe = y - era * 400;
    // With March as month 0, (153 * m + 2) / 5 is the number of days before a month: April gives
    // 155 / 5 = 31, May 308 / 5 = 61.
    const std::int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

// constexpr, so day numbers made while other files initialise their statics are right too.
constexpr std::int64_t kDayZero = daysFromCivil(1800, 12, 28);

constexpr std::int64_t floorDiv(std::int64_t a, std::int64_t b) {
    std::int64_t q = a / b;
    if ((a % b != 0) && ((a < 0) != (b < 0)))
        --q;
    return q;
}

} // namespace

bool isLeapYear(int year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int daysInMonth(int year, int month) {
    static constexpr int kLengths[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12)
        return 0;
    return month == 2 && isLeapYear(year) ? 29 : kLengths[month - 1];
}

DayNumber makeDate(int month, int day, int year) {
    // Month 0 of 2024 has index 24287, which splits into year 2023 and month 12.
    const std::int64_t monthIndex = static_cast<std::int64_t>(year) * 12 + (month - 1);
    const std::int64_t y = floorDiv(monthIndex, 12);
    const int m = static_cast<int>(monthIndex - y * 12) + 1;
    return static_cast<DayNumber>(daysFromCivil(y, m, 1) - kDayZero + day - 1);
}

CivilDate civilFromDay(DayNumber day) {
    const std::int64_t z = day + kDayZero + 719468;
    const std::int64_t era = floorDiv(z, 146097);
    const std::int64_t doe = z - era * 146097;
    // Takes out the leap days before dividing: day 1460, a 29 February, gives 1459 / 365 = 3 and
    // not year 4.
    const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const std::int64_t mp = (5 * doy + 2) / 153;
    const int d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    const int m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    const std::int64_t y = yoe + era * 400 + (m <= 2);
    return {static_cast<int>(y), m, d};
}

int weekday(DayNumber day) {
    const int r = day % 7;
    return r < 0 ? r + 7 : r;
}

DateTime addHundredths(DateTime at, std::int64_t hundredths) {
    // Counts from zero while stored times start at 1: time 8640000 plus one hundredth becomes time
    // 1 of the next day.
    const std::int64_t sinceMidnight = static_cast<std::int64_t>(at.time - 1) + hundredths;
    const std::int64_t days = floorDiv(sinceMidnight, kHundredthsPerDay);
    return {static_cast<DayNumber>(at.date + days),
            static_cast<TimeValue>(sinceMidnight - days * kHundredthsPerDay + 1)};
}

ClockTime clockTimeOf(TimeValue time) {
    const int t = time > 0 ? time - 1 : 0;
    return {t / kHundredthsPerHour, t / kHundredthsPerMinute % 60, t / kHundredthsPerSecond % 60, t % 100};
}

TimeValue makeTime(int hours, int minutes, int seconds, int hundredths) {
    return hours * kHundredthsPerHour + minutes * kHundredthsPerMinute + seconds * kHundredthsPerSecond +
           hundredths + 1;
}

} // namespace core
