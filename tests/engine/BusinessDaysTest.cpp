#include "engine/BusinessDays.h"

#include <gtest/gtest.h>

namespace {

using core::makeDate;

bool weekendOnly(core::DayNumber day) {
    return core::weekday(day) == 0 || core::weekday(day) == 6;
}

TEST(BusinessDays, OccurrencePushedOverAMonthEndBelongsToTheMonthBefore) {
    struct Case {
        core::DayNumber occurrence;
        int day;
        CalendarMonth month;
    };
    for (const Case& c :
         {Case{makeDate(10, 2, 2023), 30, {2023, 9}},  // 30 September was a Saturday
          Case{makeDate(3, 1, 2023), 31, {2023, 2}},   // day 31 of February, cut and pushed
          Case{makeDate(2, 28, 2023), 31, {2023, 2}},  // cut to the end of February, not pushed
          Case{makeDate(1, 17, 2023), 15, {2023, 1}},  // pushed within its own month
          Case{makeDate(1, 3, 2023), 1, {2023, 1}},    // day 1 never spills backwards
          Case{makeDate(1, 2, 2023), 31, {2022, 12}}}) // across a year end
        EXPECT_EQ(monthOfBusinessDayOccurrence(c.occurrence, c.day), c.month);
}

TEST(BusinessDays, DayOfMonthIsCutToTheMonthThenMovedToABusinessDay) {
    EXPECT_EQ(firstBusinessDayOnOrAfterDay({2023, 2}, 31, weekendOnly), makeDate(2, 28, 2023));
    EXPECT_EQ(firstBusinessDayOnOrAfterDay({2023, 9}, 30, weekendOnly), makeDate(10, 2, 2023));
    EXPECT_EQ(firstBusinessDayOnOrAfterDay({2023, 9}, 0, weekendOnly), makeDate(9, 1, 2023));
}

TEST(BusinessDays, MonthsStepAcrossYears) {
    EXPECT_EQ((CalendarMonth{2023, 11}.plusMonths(3)), (CalendarMonth{2024, 2}));
    EXPECT_EQ((CalendarMonth{2023, 1}.plusMonths(-1)), (CalendarMonth{2022, 12}));
}

} // namespace
