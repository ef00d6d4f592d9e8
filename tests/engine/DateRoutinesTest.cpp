/*
 * Checks calendar arithmetic on day numbers: month ends and lengths, weekday names and numbers,
 * the last given weekday of a month, and moving a date by a period code and a count. Plain tests
 * cover fixed rules, while two parameterised fixtures run tables of cases through one test body
 * each. Inputs are built by a small year-month-day helper, and the table tests turn results back
 * with civilFromDay, so they compare calendar dates rather than day counts. The PrintTo overloads
 * label the table cases in the test output.
 */
#include "engine/DateRoutines.h"

#include <gtest/gtest.h>

#include <limits>
#include <ostream>
#include <string>

using core::CivilDate;
using core::civilFromDay;
using core::DayNumber;
using core::makeDate;

namespace {

// Takes year, month, day and hands them on in makeDate's month, day, year order. All three are
// plain ints, so a swapped pair would still compile and give another date.
DayNumber date(int year, int month, int day) {
    return makeDate(month, day, year);
}

TEST(EndOfMonth, GivesTheLastDayAndTheLengthOfTheMonth) {
    // The mode decides what the returned number means: LastDay gives a day number to compare with
    // another date, DayCount a length such as 29.
    EXPECT_EQ(EndOfMonth(date(2024, 2, 10), EndOfMonthMode::LastDay), date(2024, 2, 29));
    EXPECT_EQ(EndOfMonth(date(2024, 2, 10), EndOfMonthMode::DayCount), 29);
    EXPECT_EQ(EndOfMonth(date(2023, 2, 1), EndOfMonthMode::DayCount), 28);
    // A date that is already the month's end maps to itself, and December must not roll into the
    // next year.
    EXPECT_EQ(EndOfMonth(date(2023, 12, 31), EndOfMonthMode::LastDay), date(2023, 12, 31));
    EXPECT_EQ(EndOfMonth(date(2023, 4, 30), EndOfMonthMode::DayCount), 30);
}

// 2100 and 1900 divide by 100 but not by 400, so February has 28 days; 2000 divides by 400 and
// keeps its 29th.
TEST(EndOfMonth, CenturiesAreLeapYearsOnlyEveryFourHundredYears) {
    EXPECT_EQ(EndOfMonth(date(2100, 2, 1), EndOfMonthMode::DayCount), 28);
    EXPECT_EQ(EndOfMonth(date(1900, 2, 1), EndOfMonthMode::DayCount), 28);
    EXPECT_EQ(EndOfMonth(date(2000, 2, 1), EndOfMonthMode::DayCount), 29);
}

TEST(DayOfWeek, NamesAndNumbersCountFromSunday) {
    // 1 January 2023 was a Sunday.
    const char* names[] = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(DayOfWeekName(date(2023, 1, 1 + i)), names[i]);
        // Numbers run from 1, not 0: i = 0 is Sunday the 1st with number 1, i = 6 is Saturday the
        // 7th with number 7.
        EXPECT_EQ(DayOfWeekNumber(date(2023, 1, 1 + i)), i + 1);
    }
    // Pins the origin of the day numbers: as day zero is a Sunday, a day number that divides by 7
    // is a Sunday too.
    EXPECT_EQ(DayOfWeekName(0), "Sunday"); // day zero, 28 December 1800
}

struct LastWeekdayCase {
    CivilDate in;
    // Numbered as DayOfWeekNumber does, 1 for Sunday to 7 for Saturday.
    int weekday;
    CivilDate expected;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the same namespace as the
// struct; otherwise a case is printed as raw bytes.
void PrintTo(const LastWeekdayCase& c, std::ostream* out) {
    *out << c.in.year << "-" << c.in.month << "-" << c.in.day << " weekday " << c.weekday;
}

class LastWeekdayOfMonthTest : public ::testing::TestWithParam<LastWeekdayCase> {};

TEST_P(LastWeekdayOfMonthTest, FindsTheLastSuchDayOfTheMonth) {
    const LastWeekdayCase c = GetParam();
    // The day within `in` must not matter, only its month: the March 2024 cases start on the 1st,
    // 15th and 31st. From Sunday the 31st, Monday (2) lies six days back, on the 25th.
    EXPECT_EQ(civilFromDay(LastWeekdayOfMonth(date(c.in.year, c.in.month, c.in.day), c.weekday)), c.expected);
}

// 31 March 2024 is a Sunday; 30 September 2023 a Saturday.
INSTANTIATE_TEST_SUITE_P(Table, LastWeekdayOfMonthTest,
                         ::testing::Values(LastWeekdayCase{{2024, 3, 1}, 1, {2024, 3, 31}}, // last day itself
                                           LastWeekdayCase{{2024, 3, 15}, 7, {2024, 3, 30}}, // day before
                                           LastWeekdayCase{{2024, 3, 31}, 2, {2024, 3, 25}}, // six days back
                                           LastWeekdayCase{{2023, 9, 1}, 7, {2023, 9, 30}},
                                           LastWeekdayCase{{2023, 9, 1}, 1, {2023, 9, 24}},
                                           LastWeekdayCase{{2024, 2, 1}, 5, {2024, 2, 29}}));

struct AdjustCase {
    const char* period;
    // Signed: a negative count moves the date back.
    int count;
    CivilDate from;
    CivilDate expected;
};

void PrintTo(const AdjustCase& c, std::ostream* out) {
    *out << c.from.year << "-" << c.from.month << "-" << c.from.day << " " << c.period << " " << c.count;
}

class DateAdjustTest : public ::testing::TestWithParam<AdjustCase> {};

TEST_P(DateAdjustTest, MovesTheDate) {
    const AdjustCase c = GetParam();
    EXPECT_EQ(civilFromDay(DateAdjust(c.period, c.count, date(c.from.year, c.from.month, c.from.day))),
              c.expected);
}

// These codes are fixed numbers of days: W is 7, F is 14 and 4W is 28, so two F back from 29
// January is 1 January. Lower-case codes mean the same.
INSTANTIATE_TEST_SUITE_P(Days, DateAdjustTest,
                         ::testing::Values(AdjustCase{"D", 1, {2023, 12, 31}, {2024, 1, 1}},
                                           AdjustCase{"D", -1, {2024, 3, 1}, {2024, 2, 29}},
                                           AdjustCase{"W", 2, {2023, 1, 1}, {2023, 1, 15}},
                                           AdjustCase{"F", 1, {2023, 1, 1}, {2023, 1, 15}},
                                           AdjustCase{"4W", 1, {2023, 1, 1}, {2023, 1, 29}},
                                           AdjustCase{"4w", -1, {2023, 1, 29}, {2023, 1, 1}},
                                           AdjustCase{"f", -2, {2023, 1, 29}, {2023, 1, 1}}));

// A month step keeps the day of the month and cuts it to the length of the target month. 31
// January plus 1 gives 28 February, yet plus 2 gives 31 March, so the cut applies to the final
// month and is not carried through the months between. A month end is not kept as such: 30 April
// plus 1 is 30 May.
INSTANTIATE_TEST_SUITE_P(Months, DateAdjustTest,
                         ::testing::Values(AdjustCase{"M", 1, {2023, 1, 31}, {2023, 2, 28}},
                                           AdjustCase{"M", 1, {2024, 1, 31}, {2024, 2, 29}},
                                           AdjustCase{"M", 2, {2023, 1, 31}, {2023, 3, 31}},
                                           AdjustCase{"M", 1, {2023, 4, 30}, {2023, 5, 30}},
                                           AdjustCase{"m", 1, {2023, 4, 30}, {2023, 5, 30}},
                                           AdjustCase{"M", 12, {2023, 5, 31}, {2024, 5, 31}},
                                           AdjustCase{"M", 1, {2023, 12, 15}, {2024, 1, 15}},
                                           AdjustCase{"M", 0, {2023, 12, 15}, {2023, 12, 15}},
                                           AdjustCase{"M", -1, {2023, 3, 31}, {2023, 2, 28}},
                                           AdjustCase{"M", 1, {2100, 1, 29}, {2100, 2, 28}}));

// Q moves three months and HY six, with the same single cut at the end. 31 March 2023 plus two HY
// is 31 March 2024; going by way of 30 September would lose a day.
INSTANTIATE_TEST_SUITE_P(
    QuartersAndHalfYears, DateAdjustTest,
    ::testing::Values(
        AdjustCase{"Q", 1, {2023, 1, 15}, {2023, 4, 15}}, AdjustCase{"Q", 1, {2023, 5, 31}, {2023, 8, 31}},
        AdjustCase{"Q", 1, {2023, 8, 31}, {2023, 11, 30}}, AdjustCase{"Q", 2, {2023, 8, 31}, {2024, 2, 29}},
        // A February reached from the year before takes its own year's length.
        AdjustCase{"Q", 1, {2023, 11, 30}, {2024, 2, 29}}, AdjustCase{"q", 1, {2024, 11, 30}, {2025, 2, 28}},
        AdjustCase{"HY", 1, {2023, 8, 31}, {2024, 2, 29}}, AdjustCase{"hy", 1, {2024, 8, 31}, {2025, 2, 28}},
        AdjustCase{"HY", 2, {2023, 3, 31}, {2024, 3, 31}}));

// A year step lands on the same month and day, and only 29 February needs cutting: one year on
// from 2024 it is the 28th, four years on the 29th again.
INSTANTIATE_TEST_SUITE_P(Years, DateAdjustTest,
                         ::testing::Values(AdjustCase{"A", 1, {2023, 1, 15}, {2024, 1, 15}},
                                           AdjustCase{"A", 1, {2024, 3, 1}, {2025, 3, 1}},
                                           AdjustCase{"A", 1, {2024, 2, 29}, {2025, 2, 28}},
                                           AdjustCase{"A", 4, {2024, 2, 29}, {2028, 2, 29}},
                                           AdjustCase{"a", 1, {2099, 3, 1}, {2100, 3, 1}},
                                           AdjustCase{"A", 1, {2096, 2, 29}, {2097, 2, 28}},
                                           AdjustCase{"A", -1, {2024, 2, 29}, {2023, 2, 28}}));

// A code that is not recognised leaves the date as it was, whatever the count. The whole code has
// to match: MM is not taken for M.
INSTANTIATE_TEST_SUITE_P(UnknownCodes, DateAdjustTest,
                         ::testing::Values(AdjustCase{"X", 5, {2023, 6, 1}, {2023, 6, 1}},
                                           AdjustCase{"", 5, {2023, 6, 1}, {2023, 6, 1}},
                                           AdjustCase{"MM", 5, {2023, 6, 1}, {2023, 6, 1}}));

TEST(DateAdjust, ExtremeCountsDoNotOverflow) {
    const DayNumber start = date(2023, 6, 1);
    // Only the direction is checked. 2147483647 times 28 days is about 60 billion, so a product
    // kept in 32 bits could wrap and land on the wrong side of the start.
    EXPECT_GT(DateAdjust("4W", std::numeric_limits<std::int32_t>::max(), start), start);
    // The smallest 32-bit value has no positive counterpart, so code that negates the count to go
    // back would fail here.
    EXPECT_LT(DateAdjust("D", std::numeric_limits<std::int32_t>::min(), start), start);
    EXPECT_GT(DateAdjust("A", std::numeric_limits<std::int32_t>::max(), start), start);
}

} // namespace
