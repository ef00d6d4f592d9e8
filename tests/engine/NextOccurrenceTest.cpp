/*
 * Checks how the next occurrence of an alarm is worked out, with plain records and a fixed day-off
 * test in place of stored data. alarmOf turns a Case into a record; NextOccurrence then returns a
 * date and time, or nothing where the recurrence cannot go on. AdvanceToNextOccurrence is tested
 * on the same records: it moves the record itself, weighs the end date and the done flag, and
 * reports Moved, Ended or Unchanged. Both may write to the record they are given, so it is built
 * afresh for each check.
 */
#include "engine/NextOccurrence.h"

#include <gtest/gtest.h>

#include <limits>
#include <set>
#include <string>

namespace {

using core::DayNumber;
using core::makeDate;
using core::makeTime;

using Weekdays = std::array<int, 7>; // Monday first
constexpr Weekdays kEveryDay{1, 1, 1, 1, 1, 1, 1};
constexpr Weekdays kWorkDays{1, 1, 1, 1, 1, 0, 0};
constexpr Weekdays kNone{0, 0, 0, 0, 0, 0, 0};
constexpr Weekdays kMonday{1, 0, 0, 0, 0, 0, 0};
constexpr Weekdays kMondayThursday{1, 0, 0, 1, 0, 0, 0};
constexpr Weekdays kFriday{0, 0, 0, 0, 1, 0, 0};

// Holidays of the cases below: Friday 28 April 2023 and Monday 1 May 2023.
bool isOff(DayNumber day) {
    // The set is built on the first call and kept for the later ones.
    static const std::set<DayNumber> holidays{makeDate(4, 28, 2023), makeDate(5, 1, 2023)};
    // core::weekday gives 0 for Sunday and 6 for Saturday, unlike the flag arrays above, which
    // begin with Monday.
    const int weekday = core::weekday(day);
    return weekday == 0 || weekday == 6 || holidays.contains(day);
}

// The recurrence to start from and the occurrence expected next. The tests further down that need
// only a starting record leave the expected fields at 0.
struct Case {
    std::string name;
    int type;
    int count;
    DayNumber date;
    core::TimeValue time;
    Weekdays days = kNone;
    // Both times at 0 mean no window: an hourly alarm may then pass from 23:30 to 00:30. Equal
    // times other than 0 are a window of that one moment, as in the 10:01 case.
    core::TimeValue fromTime = 0;
    core::TimeValue toTime = 0;
    int dayOfMonth = 0;
    DayNumber expectedDate = 0;
    core::TimeValue expectedTime = 0;
};

void PrintTo(const Case& c, std::ostream* out) {
    *out << c.name;
}

Alarms alarmOf(const Case& c) {
    Alarms alarm;
    alarm.RecurType = c.type;
    alarm.RecurValue = static_cast<std::int16_t>(c.count);
    // The first date and the current occurrence start out equal; tests that need them to differ
    // change one afterwards.
    alarm.FromDate = alarm.NextZozodDate = c.date;
    alarm.AtTime = c.time;
    // Copied one by one because the record's flags are of another type than int.
    for (std::size_t i = 0; i < 7; ++i)
        alarm.DaysOfWeek[i] = c.days[i];
    alarm.FromTime = c.fromTime;
    alarm.ToTime = c.toTime;
    alarm.OnOrAfterDayNumber = static_cast<std::uint16_t>(c.dayOfMonth);
    // Far enough off that the end date does not decide any of the cases in the table.
    alarm.ToDate = makeDate(12, 31, 2099);
    return alarm;
}

const core::TimeValue k0930 = makeTime(9, 30);

class NextOccurrenceCase : public ::testing::TestWithParam<Case> {};

TEST_P(NextOccurrenceCase, LandsOnTheExpectedOccurrence) {
    const Case& c = GetParam();
    Alarms alarm = alarmOf(c);
    // alarm is a local copy because the call may normalise fields in it, and the parameter is
    // const.
    const std::optional<Occurrence> next = NextOccurrence(alarm, isOff);
    ASSERT_TRUE(next.has_value());
    // Turned back into a calendar date so that a failure shows day/month/year instead of a bare
    // day number.
    const core::CivilDate got = core::civilFromDay(next->date);
    EXPECT_EQ(next->date, c.expectedDate) << got.day << "/" << got.month << "/" << got.year;
    EXPECT_EQ(next->time, c.expectedTime);
}

// Minute and hour steps keep counting from the current time and do not restart at the window's
// opening: 30-minute steps from 16:45 fall on :15 and :45, so the first one after 09:00 is 09:15.
// Weekly counts go by calendar weeks: from Thursday 8 June, two weeks on means the week of 19
// June, starting with its Monday. For type 13 on day 28, April's 28th is a holiday, the 29th and
// 30th are a weekend and 1 May is a holiday, which leaves 2 May.
INSTANTIATE_TEST_SUITE_P(
    EveryRecurrence, NextOccurrenceCase,
    ::testing::Values(
        // Friday 16:45, every 30 minutes from 09:00 to 17:00 on work days: Monday 09:15, not 17:15.
        Case{"MinutesWindowRollsToTheNextTickedDay", 1, 30, makeDate(6, 2, 2023), makeTime(16, 45), kWorkDays,
             makeTime(9, 0), makeTime(17, 0), 0, makeDate(6, 5, 2023), makeTime(9, 15)},
        Case{"HoursCarryPastMidnight", 2, 1, makeDate(6, 2, 2023), makeTime(23, 30), kEveryDay, 0, 0, 0,
             makeDate(6, 3, 2023), makeTime(0, 30)},
        Case{"HoursWithNoWeekdayTickedTickAll", 2, 1, makeDate(6, 3, 2023), makeTime(23, 30), kNone, 0, 0, 0,
             makeDate(6, 4, 2023), makeTime(0, 30)},
        // 32767 hours is more than a 32-bit count of hundredths holds: 1365 days and 7 hours.
        Case{"LargestHourCountDoesNotOverflow", 2, 32767, makeDate(1, 1, 2024), makeTime(10, 0), kEveryDay, 0,
             0, 0, makeDate(1, 1, 2024) + 1365, makeTime(17, 0)},
        // Every 7 minutes from midnight first meets 10:01 after 703 steps: three days on.
        Case{"NarrowWindowReachedAfterSeveralDays", 1, 7, makeDate(6, 1, 2023), makeTime(0, 0), kEveryDay,
             makeTime(10, 1), makeTime(10, 1), 0, makeDate(6, 1, 2023) + 3, makeTime(10, 1)},
        Case{"Days", 3, 3, makeDate(2, 27, 2024), k0930, kNone, 0, 0, 0, makeDate(3, 1, 2024), k0930},
        Case{"WeeksNextTickedDayOfTheSameWeek", 4, 2, makeDate(6, 5, 2023), k0930, kMondayThursday, 0, 0, 0,
             makeDate(6, 8, 2023), k0930},
        Case{"WeeksFromThursdayToTheMondayTwoWeeksOn", 4, 2, makeDate(6, 8, 2023), k0930, kMondayThursday, 0,
             0, 0, makeDate(6, 19, 2023), k0930},
        Case{"MonthsClampToAShortMonth", 5, 1, makeDate(1, 31, 2023), k0930, kNone, 0, 0, 0,
             makeDate(2, 28, 2023), k0930},
        Case{"YearsFromLeapDay", 6, 1, makeDate(2, 29, 2024), k0930, kNone, 0, 0, 0, makeDate(2, 28, 2025),
             k0930},
        Case{"LastFridayOfNextMonth", 7, 1, makeDate(5, 26, 2023), k0930, kFriday, 0, 0, 0,
             makeDate(6, 30, 2023), k0930},
        Case{"LastSelectedDayWithNoneTickedKeepsTheWeekday", 7, 1, makeDate(5, 29, 2023), k0930, kNone, 0, 0,
             0, makeDate(6, 26, 2023), k0930},
        Case{"EndOfMonthInACommonYear", 8, 1, makeDate(1, 15, 2023), k0930, kNone, 0, 0, 0,
             makeDate(2, 28, 2023), k0930},
        Case{"EndOfMonthInALeapYear", 8, 1, makeDate(1, 15, 2024), k0930, kNone, 0, 0, 0,
             makeDate(2, 29, 2024), k0930},
        Case{"FirstMonday", 9, 1, makeDate(5, 1, 2023), k0930, kMonday, 0, 0, 0, makeDate(6, 5, 2023), k0930},
        Case{"SecondMonday", 10, 1, makeDate(5, 8, 2023), k0930, kMonday, 0, 0, 0, makeDate(6, 12, 2023),
             k0930},
        Case{"ThirdMonday", 11, 1, makeDate(5, 15, 2023), k0930, kMonday, 0, 0, 0, makeDate(6, 19, 2023),
             k0930},
        Case{"FourthMondayTwoMonthsOn", 12, 2, makeDate(5, 22, 2023), k0930, kMonday, 0, 0, 0,
             makeDate(7, 24, 2023), k0930},
        // Day 31 of February is cut to the 28th, and March goes back to the 31st.
        Case{"BusinessDayOnOrAfterDayCutToAShortMonth", 13, 1, makeDate(1, 31, 2023), k0930, kNone, 0, 0, 31,
             makeDate(2, 28, 2023), k0930},
        Case{"BusinessDayOnOrAfterDayAfterAShortMonth", 13, 1, makeDate(2, 28, 2023), k0930, kNone, 0, 0, 31,
             makeDate(3, 31, 2023), k0930},
        // Saturday 30 September moved to Monday 2 October; the next is 30 October, not a month later.
        Case{"BusinessDayOnOrAfterDayPushedIntoTheNextMonthSkipsNoMonth", 13, 1, makeDate(10, 2, 2023), k0930,
             kNone, 0, 0, 30, makeDate(10, 30, 2023), k0930},
        Case{"BusinessDayOnOrAfterDayStepsOverHolidays", 13, 1, makeDate(3, 28, 2023), k0930, kNone, 0, 0, 28,
             makeDate(5, 2, 2023), k0930},
        Case{"FirstBusinessDayStepsOverAHoliday", 14, 1, makeDate(4, 3, 2023), k0930, kNone, 0, 0, 0,
             makeDate(5, 2, 2023), k0930},
        // April 2023 ends on a Sunday and Friday 28 April is a holiday: Thursday 27 April.
        Case{"LastBusinessDayStepsBackOverWeekendAndHoliday", 15, 1, makeDate(3, 31, 2023), k0930, kNone, 0,
             0, 0, makeDate(4, 27, 2023), k0930}),
    [](const ::testing::TestParamInfo<Case>& info) { return info.param.name; });

// Besides returning the next occurrence, the call repairs fields in the record it was given; a
// caller that writes the record stores the repaired values.
TEST(NextOccurrence, KeepsTheNormalisedFieldsInTheRecord) {
    // No weekday is ticked here, which for type 2 means all seven, and the record then says so.
    Case hourly{"", 2, 1, makeDate(6, 3, 2023), makeTime(10, 0)};
    Alarms alarm = alarmOf(hourly);
    ASSERT_TRUE(NextOccurrence(alarm, isOff));
    for (auto flag : alarm.DaysOfWeek)
        EXPECT_EQ(flag, 1);

    Case businessDay{"", 13, 1, makeDate(6, 1, 2023), k0930};
    alarm = alarmOf(businessDay);
    const auto next = NextOccurrence(alarm, isOff);
    EXPECT_EQ(alarm.OnOrAfterDayNumber, 1) << "day 0 is stored as day 1";
    // Day 1 of July 2023 is a Saturday, so the business day on or after it is Monday the 3rd.
    EXPECT_EQ(next->date, makeDate(7, 3, 2023));
}

// Each of these must return without a value instead of stepping on for ever.
TEST(NextOccurrence, HasNoneWhereTheRecurrenceCannotGoOn) {
    const auto alwaysOff = [](DayNumber) { return true; };
    struct NoNext {
        const char* why;
        Case c;
    };
    // Hourly steps from 10:00 always fall on the full hour and so miss a window from 09:30 to
    // 09:45. Steps of 24 hours from 08:00 come back to 08:00 each day, before the window opens at
    // 09:00.
    for (const NoNext& n : {
             NoNext{"count 0", Case{"", 3, 0, makeDate(6, 1, 2023), k0930}},
             NoNext{"negative count", Case{"", 1, -5, makeDate(6, 1, 2023), k0930}},
             NoNext{"unknown type", Case{"", 16, 1, makeDate(6, 1, 2023), k0930}},
             NoNext{"window no step reaches", Case{"", 2, 1, makeDate(6, 1, 2023), makeTime(10, 0), kEveryDay,
                                                   makeTime(9, 30), makeTime(9, 45)}},
             NoNext{"window whose end is before its start",
                    Case{"", 1, 5, makeDate(6, 1, 2023), makeTime(10, 0), kEveryDay, makeTime(17, 0),
                         makeTime(9, 0)}},
             NoNext{"a whole day per step outside the window",
                    Case{"", 2, 24, makeDate(6, 1, 2023), makeTime(8, 0), kEveryDay, makeTime(9, 0),
                         makeTime(17, 0)}},
         }) {
        Alarms alarm = alarmOf(n.c);
        EXPECT_FALSE(NextOccurrence(alarm, isOff)) << n.why;
    }
    // With every day off there is no business day to find, so the search over days needs a limit
    // of its own.
    Alarms businessDays = alarmOf(Case{"", 14, 1, makeDate(6, 1, 2023), k0930});
    EXPECT_FALSE(NextOccurrence(businessDays, alwaysOff)) << "a walk over holidays ends";
}

class AdvanceTest : public ::testing::Test {
protected:
    Alarms daily(DayNumber date) { return alarmOf(Case{"", 3, 1, date, k0930}); }
    // Noon, so that the 09:30 occurrence of the same day has already passed.
    core::DateTime now{makeDate(6, 10, 2023), makeTime(12, 0)};
};

// The end date is compared by day alone: 10 June 09:30 lies before the present noon but still
// within the range. Moving also clears the done flag, so the alarm can fire.
TEST_F(AdvanceTest, OccurrenceOnTheEndDateIsKeptEvenWhenItsTimeHasPassed) {
    Alarms alarm = daily(makeDate(6, 9, 2023));
    alarm.ToDate = makeDate(6, 10, 2023);
    alarm.FgDone = 1;
    EXPECT_EQ(AdvanceToNextOccurrence(alarm, now, isOff), Advance::Moved);
    EXPECT_EQ(alarm.NextZozodDate, makeDate(6, 10, 2023));
    EXPECT_EQ(alarm.FgDone, 0);
}

// The next day would be 11 June, one past the end date. Date and time are then left as they were,
// and only the done flag tells that the alarm is over.
TEST_F(AdvanceTest, AlarmEndsKeepingItsLastOccurrenceWhenTheNextIsAfterTheEndDate) {
    Alarms alarm = daily(makeDate(6, 10, 2023));
    alarm.ToDate = makeDate(6, 10, 2023);
    alarm.FgDone = 1;
    EXPECT_EQ(AdvanceToNextOccurrence(alarm, now, isOff), Advance::Ended);
    EXPECT_EQ(alarm.NextZozodDate, makeDate(6, 10, 2023));
    EXPECT_EQ(alarm.AtTime, k0930);
    EXPECT_EQ(alarm.FgDone, 1);
}

// With an end date of 0 a done alarm is not moved on, unlike the done alarm with an end date
// above, which was.
TEST_F(AdvanceTest, DoneAlarmWithNoEndDateStaysAsItIs) {
    Alarms alarm = daily(makeDate(6, 10, 2023));
    alarm.ToDate = 0;
    alarm.FgDone = 1;
    const Alarms before = alarm;
    EXPECT_EQ(AdvanceToNextOccurrence(alarm, now, isOff), Advance::Unchanged);
    EXPECT_EQ(alarm.NextZozodDate, before.NextZozodDate);
    EXPECT_EQ(alarm.FgDone, 1);
}

TEST_F(AdvanceTest, OneTimeAlarmMarkedDoneStaysDone) {
    Alarms alarm = alarmOf(Case{"", 0, 0, makeDate(6, 10, 2023), k0930});
    alarm.FgDone = 1;
    EXPECT_EQ(AdvanceToNextOccurrence(alarm, now, isOff), Advance::Unchanged);
}

// A count of 0 would give the same date again and again. It is treated as having no next
// occurrence, so the alarm is marked done and keeps its date.
TEST_F(AdvanceTest, CountOfZeroEndsTheAlarmInsteadOfStandingStill) {
    Alarms alarm = daily(makeDate(6, 9, 2023));
    alarm.RecurValue = 0;
    EXPECT_EQ(AdvanceToNextOccurrence(alarm, now, isOff), Advance::Ended);
    EXPECT_EQ(alarm.NextZozodDate, makeDate(6, 9, 2023));
    EXPECT_EQ(alarm.FgDone, 1);
}

// With NextZozodDate at 0 the step is taken from FromDate, 1 June, and gives 2 June. One call
// takes one step, even though the result is still before the present.
TEST_F(AdvanceTest, MissingNextDateStartsFromTheFirstDate) {
    Alarms alarm = daily(makeDate(6, 1, 2023));
    alarm.NextZozodDate = 0;
    EXPECT_EQ(AdvanceToNextOccurrence(alarm, now, isOff), Advance::Moved);
    EXPECT_EQ(alarm.NextZozodDate, makeDate(6, 2, 2023));
}

// Dates no record should hold (stored before dates were checked, or at the edge of the calendar): the walk
// of occurrences ends instead of going on for ever or past the calendar.
TEST_F(AdvanceTest, WalkFromADateOutsideTheCalendarEndsAtOnce) {
    const DayNumber largest = std::numeric_limits<DayNumber>::max();
    struct OutOfCalendar {
        const char* why;
        Case c;
        // Kept apart from the Case because alarmOf sets both dates alike, and the second row needs
        // 0 for the one and -1 for the other.
        DayNumber fromDate;
    } const cases[] = {
        {"a negative date, daily", Case{"", 3, 1, -1, k0930}, -1},
        {"no date and a negative first date", Case{"", 3, 1, 0, k0930}, -1},
        {"the largest number as a date, weekly", Case{"", 4, 1, largest, k0930, kMonday}, largest},
        {"the largest number as a date, every minute", Case{"", 1, 1, largest, k0930, kEveryDay}, largest},
        {"the last day, daily", Case{"", 3, 1, core::kLastDay, k0930}, core::kLastDay},
        {"the last day's last minute, every minute",
         Case{"", 1, 1, core::kLastDay, makeTime(23, 59), kEveryDay}, core::kLastDay},
        {"the last week, weekly", Case{"", 4, 1, core::kLastDay - 3, k0930, kMonday}, core::kLastDay - 3},
    };
    for (const auto& c : cases) {
        Alarms alarm = alarmOf(c.c);
        alarm.FromDate = c.fromDate;
        // Set as high as it goes, so that the end date is not what stops the walk.
        alarm.ToDate = largest;
        int steps = 0;
        // The limit of 10 turns a walk that would not end into a failed check instead of a hanging
        // test.
        while (AdvanceToNextOccurrence(alarm, now, isOff) == Advance::Moved && steps < 10)
            ++steps;
        EXPECT_EQ(alarm.FgDone, 1) << c.why;
        // One move is allowed, since the row in the last week may still find a ticked Monday
        // before the calendar ends.
        EXPECT_LE(steps, 1) << c.why;
    }
}

} // namespace
