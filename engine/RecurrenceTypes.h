// The sixteen recurrence types of an alarm (Alarms::RecurType) and the texts of their RecTypes rows.
#pragma once

#include <array>
#include <string_view>

enum class RecurrenceType : int {
    Never = 0,
    Minutes = 1,
    Hours = 2,
    Days = 3,
    Weeks = 4,
    Months = 5,
    Years = 6,
    MonthsOnLastSelectedDay = 7,
    MonthsAtEndOfMonth = 8,
    MonthsOn1stSelectedDay = 9,
    MonthsOn2ndSelectedDay = 10,
    MonthsOn3rdSelectedDay = 11,
    MonthsOn4thSelectedDay = 12,
    MonthsOn1stBusinessDayOnOrAfterDay = 13,
    MonthsOnFirstBusinessDay = 14,
    MonthsOnLastBusinessDay = 15,
};

// Indexed by type; these are the rows written into RecTypes at every start.
inline constexpr std::array<std::string_view, 16> kRecurrenceTypeTexts{
    "Never",
    "Minutes",
    "Hours",
    "Days",
    "Weeks",
    "Months",
    "Years",
    "Months On Last Selected Day",
    "Months At End Of The Month",
    "Months On 1st Selected Day",
    "Months On 2nd Selected Day",
    "Months On 3rd Selected Day",
    "Months On 4th Selected Day",
    "Months On 1st Bus Day On Or After Day",
    "Months On First Business Day",
    "Months On Last Business Day",
};
