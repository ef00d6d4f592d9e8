// Day numbers and time values, the two units every date and time of the system is kept in.
//
// Day number: days since 28 December 1800 (day 0, a Sunday). Gregorian calendar throughout.
// Time value: hundredths of a second since midnight, plus one (1 = 00:00:00.00, 8640000 = 23:59:59.99);
// 0 means "no time".
#pragma once

#include <compare>
#include <cstdint>

namespace core {

using DayNumber = std::int32_t;
using TimeValue = std::int32_t;

inline constexpr TimeValue kHundredthsPerSecond = 100;
inline constexpr TimeValue kHundredthsPerMinute = 6000;
inline constexpr TimeValue kHundredthsPerHour = 360000;
inline constexpr TimeValue kHundredthsPerDay = 8640000;
inline constexpr TimeValue kMidnight = 1;

// The dates a record may hold besides 0 ("no date"): 1 January 1801 to 31 December 9999.
inline constexpr DayNumber kFirstDay = 4;
inline constexpr DayNumber kLastDay = 2994626;

struct CivilDate {
    int year = 0;
    int month = 0; // 1..12
    int day = 0;   // 1..31
    friend bool operator==(const CivilDate&, const CivilDate&) = default;
};

bool isLeapYear(int year);
int daysInMonth(int year, int month);

// Builds a day number from a month, day and year that may be out of range: month 13 is January of the
// next year, day 31 of a 30-day month is the 1st of the next month, day 0 the last day of the month before.
DayNumber makeDate(int month, int day, int year);
CivilDate civilFromDay(DayNumber day);

// 0 = Sunday ... 6 = Saturday.
int weekday(DayNumber day);

// A date and time moved by a number of hundredths; the time carries into the next or previous day.
struct DateTime {
    DayNumber date = 0;
    TimeValue time = 0;
    friend auto operator<=>(const DateTime&, const DateTime&) = default;
};
DateTime addHundredths(DateTime at, std::int64_t hundredths);

// Hours, minutes, seconds and hundredths of a time value (time 1 is 0:00:00.00).
struct ClockTime {
    int hours = 0;
    int minutes = 0;
    int seconds = 0;
    int hundredths = 0;
};
ClockTime clockTimeOf(TimeValue time);
TimeValue makeTime(int hours, int minutes, int seconds = 0, int hundredths = 0);

} // namespace core
