/*
 * Checks the arithmetic between calendar dates, day numbers and times of day. Days count from 28
 * December 1800 as 0, and a time of day counts hundredths of a second from 1 at midnight up to
 * 8640000 just before the next. Tables pin known values, and a long round trip tests the two date
 * conversions against each other.
 */
#include "platform/core/DayNumber.h"

#include <gtest/gtest.h>

using namespace core;

namespace {

struct KnownDay {
    int year, month, day;
    DayNumber number;
    int weekday;
};

class DayNumberKnownDays : public ::testing::TestWithParam<KnownDay> {};

TEST_P(DayNumberKnownDays, ConvertsBothWaysAndGivesTheWeekday) {
    const KnownDay k = GetParam();
    EXPECT_EQ(makeDate(k.month, k.day, k.year), k.number);
    EXPECT_EQ(civilFromDay(k.number), (CivilDate{k.year, k.month, k.day}));
    EXPECT_EQ(weekday(k.number), k.weekday);
}

// Day zero is a Sunday, so the weekday is the remainder by 7: 36161 is 5165 * 7 + 6, a Saturday.
// From there 1 March 1900 is 2 + 31 + 28 = 61 days on, which gives 36222; a 29 February would make
// it 36223.
INSTANTIATE_TEST_SUITE_P(Table, DayNumberKnownDays,
                         ::testing::Values(KnownDay{1800, 12, 28, 0, 0},     // day zero, a Sunday
                                           KnownDay{1899, 12, 30, 36161, 6}, // spreadsheet serial 0
                                           KnownDay{1900, 3, 1, 36222, 4},   // 1900 has no 29 February
                                           KnownDay{1959, 10, 31, 58015, 6}, KnownDay{2000, 2, 29, 72746, 2},
                                           KnownDay{2024, 2, 29, 81512, 4}, KnownDay{2100, 3, 1, 109271, 1},
                                           KnownDay{1801, 1, 1, kFirstDay, 4}, KnownDay{9999, 12, 31, kLastDay, 5}));

TEST(DayNumber, RoundTripsEveryDayFrom1800To2700) {
    const DayNumber last = makeDate(12, 31, 2700);
    for (DayNumber d = 0; d <= last; ++d) {
        const CivilDate c = civilFromDay(d);
        // Stops at the first bad day, since one error could otherwise be reported hundreds of
        // thousands of times.
        ASSERT_EQ(makeDate(c.month, c.day, c.year), d);
    }
}

struct Rollover {
    int month, day, year;
    CivilDate expected;
};

class DayNumberRollover : public ::testing::TestWithParam<Rollover> {};

TEST_P(DayNumberRollover, OutOfRangeDayOrMonthRollsIntoTheNext) {
    const Rollover r = GetParam();
    EXPECT_EQ(civilFromDay(makeDate(r.month, r.day, r.year)), r.expected);
}

// Day 0 is the last day of the month before, so day 0 of March 2024 gives 29 February. Month 25 of
// 2023 lies two years on, in January 2025.
INSTANTIATE_TEST_SUITE_P(
    Table, DayNumberRollover,
    ::testing::Values(Rollover{4, 31, 2023, {2023, 5, 1}}, Rollover{2, 30, 2023, {2023, 3, 2}},
                      Rollover{13, 1, 2023, {2024, 1, 1}}, Rollover{0, 15, 2023, {2022, 12, 15}},
                      Rollover{3, 0, 2024, {2024, 2, 29}}, Rollover{25, 1, 2023, {2025, 1, 1}}));

TEST(DayNumber, LeapYearsFollowTheGregorianRule) {
    EXPECT_TRUE(isLeapYear(2024));
    EXPECT_TRUE(isLeapYear(2000));
    EXPECT_FALSE(isLeapYear(1900));
    EXPECT_FALSE(isLeapYear(2100));
    EXPECT_FALSE(isLeapYear(2023));
    EXPECT_EQ(daysInMonth(2100, 2), 28);
    EXPECT_EQ(daysInMonth(2024, 2), 29);
    // Month 13 does not roll over here as it does in makeDate; it has 0 days.
    EXPECT_EQ(daysInMonth(2024, 13), 0);
}

// In C++ -1 % 7 is -1, so a bare remainder would leave the range 0 to 6.
TEST(DayNumber, WeekdayOfNegativeDaysStaysInRange) {
    EXPECT_EQ(weekday(-1), 6);
    EXPECT_EQ(weekday(-7), 0);
}

struct TimeAdd {
    DateTime start;
    // Held in 64 bits, since 32 signed bits end at about 248 days of hundredths.
    std::int64_t hundredths;
    DateTime expected;
};

class TimeArithmetic : public ::testing::TestWithParam<TimeAdd> {};

TEST_P(TimeArithmetic, AddingCarriesIntoTheNeighbouringDay) {
    const TimeAdd t = GetParam();
    EXPECT_EQ(addHundredths(t.start, t.hundredths), t.expected);
}

INSTANTIATE_TEST_SUITE_P(Table, TimeArithmetic,
                         ::testing::Values(TimeAdd{{100, 1}, 6000, {100, 6001}}, // a minute after midnight
                                           TimeAdd{{100, 8640000}, 1, {101, 1}}, // last hundredth to midnight
                                           TimeAdd{{100, 8639999}, 1, {100, 8640000}}, // still the same day
                                           TimeAdd{
                                               {100, makeTime(23, 30)}, 3600 * 100, {101, makeTime(0, 30)}},
                                           TimeAdd{{100, 1}, -1, {99, 8640000}}, // backwards over midnight
                                           TimeAdd{{100, 1}, 3 * std::int64_t{kHundredthsPerDay}, {103, 1}}));

TEST(TimeValue, SplitsIntoClockParts) {
    // 17:30:05.42 is stored as 6300543, one more than the hundredths passed since midnight, so
    // that 1 must not end up in the parts.
    const ClockTime t = clockTimeOf(makeTime(17, 30, 5, 42));
    EXPECT_EQ(t.hours, 17);
    EXPECT_EQ(t.minutes, 30);
    EXPECT_EQ(t.seconds, 5);
    EXPECT_EQ(t.hundredths, 42);
    EXPECT_EQ(makeTime(0, 0), kMidnight);
    EXPECT_EQ(makeTime(23, 59, 59, 99), kHundredthsPerDay);
}

} // namespace
