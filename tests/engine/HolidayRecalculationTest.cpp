// The holiday recalculation puts each business-day alarm back on the day its recurrence gives under the
// holidays as they are now. Expected dates are read off a calendar (March 2025 begins on a Saturday;
// 31 August 2025 is a Sunday; February 2025 ends on Friday the 28th).
#include "data/Dictionary.h"
#include "data/Holidays.h"
#include "engine/HolidayOrWeekend.h"
#include "engine/HolidayRecalculationRun.h"
#include "settings/Globals.h"
#include "tests/engine/EngineFixture.h"

#include <thread>

namespace {

using core::makeDate;

// One row of the table below: an alarm is saved at next with the given holidays stored, one pass
// runs, and the date and day number read back are compared with the expected ones.
struct Case {
    const char* name;
    int recurType;
    int dayNumber; // type 13's day of the month
    core::DayNumber next;
    std::vector<core::DayNumber> holidays;
    core::DayNumber expected;
    // Type 13 may have its day number rewritten: a stored 0 comes back as 1, while 31 stays 31
    // even when a shorter month cuts the day used.
    int expectedDayNumber;
};

// GoogleTest finds this by argument-dependent lookup and prints the case name in a failure instead
// of the raw bytes of the struct.
void PrintTo(const Case& c, std::ostream* out) {
    *out << c.name;
}

class HolidayRecalculationTest : public EngineTest, public ::testing::WithParamInterface<Case> {
protected:
    // ASSERT_EQ returns from this helper alone; the calling test runs on after a refused insert.
    void addHoliday(core::DayNumber date) {
        auto& holidays = Access<Holidays>();
        holidays.record() = Holidays{date, "Holiday"};
        ASSERT_EQ(holidays.insert(), store::Status::Ok);
    }
    void deleteHoliday(core::DayNumber date) {
        auto& holidays = Access<Holidays>();
        // The key field is set first, since fetch looks the row up by it and deleteRecord then
        // acts on the row fetched.
        holidays.record().HolidayDate = date;
        ASSERT_EQ(holidays.fetch(Holidays::KeyDate), store::Status::Ok);
        ASSERT_EQ(holidays.deleteRecord(), store::Status::Ok);
    }
    std::int32_t addBusinessDayAlarm(int recurType, core::DayNumber next, int dayNumber = 0, int done = 0) {
        return addAlarm({next, core::makeTime(9, 15)}, [&](Alarms& a) {
            a.FgDone = static_cast<std::uint8_t>(done);
            a.RecurType = recurType;
            a.RecurValue = 1;
            a.OnOrAfterDayNumber = static_cast<std::uint16_t>(dayNumber);
        });
    }
    // The whole pass, in small batches so that writes and reads meet across batch ends.
    bool recalculate() {
        // Read anew for each pass, so holidays added or deleted since the last one count.
        const auto isOff = HolidayOrWeekendAsStoredNow();
        EXPECT_TRUE(isOff.has_value());
        HolidayRecalculationRun run(*isOff);
        // processBatch returns true while work is left, so the loop needs no body.
        while (run.processBatch(2)) {
        }
        // finish comes after the last batch; the percentage must then stand at 100, even in a pass
        // that moved no alarm.
        run.finish();
        EXPECT_EQ(run.percent(), 100);
        return run.alarmsChanged();
    }
};

TEST_P(HolidayRecalculationTest, MovesTheAlarmToTheDayItsRecurrenceGivesNow) {
    const Case& c = GetParam();
    for (const core::DayNumber holiday : c.holidays)
        addHoliday(holiday);
    const std::int32_t number = addBusinessDayAlarm(c.recurType, c.next, c.dayNumber);
    const Alarms before = alarm(number);
    recalculate();
    const Alarms after = alarm(number);
    EXPECT_EQ(after.NextZozodDate, c.expected);
    EXPECT_EQ(after.OnOrAfterDayNumber, c.expectedDayNumber);
    // The pass may change the date and type 13's day number, but not the time of day or the done
    // flag.
    EXPECT_EQ(after.AtTime, before.AtTime);
    EXPECT_EQ(after.FgDone, before.FgDone);
}

// A type 13 date is read together with its day number to tell which month it belongs to. Monday 3
// March 2025 with day 31 is not March's own occurrence, which would be the 31st, but February's:
// 31 is cut to 28, a Friday, and without a holiday the alarm goes back there. With the 28th a
// holiday, the search passes Saturday and Sunday and lands on 3 March. Type 5 is not a
// business-day recurrence, so its row stays put although its date is a holiday.
INSTANTIATE_TEST_SUITE_P(
    Cases, HolidayRecalculationTest,
    ::testing::Values(
        Case{"FirstBusinessDayStaysOnAFreeMonday", 14, 0, makeDate(3, 3, 2025), {}, makeDate(3, 3, 2025), 0},
        Case{"FirstBusinessDayStepsOverANewHoliday",
             14,
             0,
             makeDate(3, 3, 2025),
             {makeDate(3, 3, 2025)},
             makeDate(3, 4, 2025),
             0},
        Case{"FirstBusinessDayComesBackWhenTheHolidayGoes",
             14,
             0,
             makeDate(3, 4, 2025),
             {},
             makeDate(3, 3, 2025),
             0},
        Case{"LastBusinessDayOfAMonthEndingOnSunday",
             15,
             0,
             makeDate(8, 31, 2025),
             {},
             makeDate(8, 29, 2025),
             0},
        Case{"LastBusinessDayStepsBackOverHolidays",
             15,
             0,
             makeDate(8, 29, 2025),
             {makeDate(8, 29, 2025), makeDate(8, 28, 2025)},
             makeDate(8, 27, 2025),
             0},
        Case{"DayNumberZeroIsWrittenAsOne", 13, 0, makeDate(3, 3, 2025), {}, makeDate(3, 3, 2025), 1},
        Case{"DayBeyondAShortMonthStaysWithThatMonth",
             13,
             31,
             makeDate(3, 3, 2025),
             {},
             makeDate(2, 28, 2025),
             31},
        Case{"DayPushedIntoTheNextMonthByAHoliday",
             13,
             31,
             makeDate(2, 28, 2025),
             {makeDate(2, 28, 2025)},
             makeDate(3, 3, 2025),
             31},
        Case{"OnOrAfterDayStepsOverTheWeekendAndAHoliday",
             13,
             15,
             makeDate(3, 17, 2025),
             {makeDate(3, 17, 2025)},
             makeDate(3, 18, 2025),
             15},
        Case{"PlainMonthsAreLeftOnAHoliday",
             5,
             0,
             makeDate(3, 3, 2025),
             {makeDate(3, 3, 2025)},
             makeDate(3, 3, 2025),
             0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(HolidayRecalculationTest, AddingAndDeletingAHolidayMovesTheAlarmThereAndBack) {
    const std::int32_t first = addBusinessDayAlarm(14, makeDate(3, 3, 2025));
    const std::int32_t last = addBusinessDayAlarm(15, makeDate(3, 31, 2025));
    const std::int32_t done = addBusinessDayAlarm(14, makeDate(3, 3, 2025), 0, 1);

    EXPECT_FALSE(recalculate()) << "nothing moves while the holidays leave the days free";
    // Cleared after the idle pass, so that the 1 read further down was set later and is not left
    // over.
    lockGlobals()->AlarmsChanged = 0;

    addHoliday(makeDate(3, 3, 2025));
    addHoliday(makeDate(3, 31, 2025));
    // 31 March 2025 is a Monday, so type 15 steps back over the weekend to Friday the 28th, while
    // type 14 goes on one day from Monday the 3rd to the 4th.
    EXPECT_TRUE(recalculate());
    EXPECT_EQ(alarm(first).NextZozodDate, makeDate(3, 4, 2025));
    EXPECT_EQ(alarm(last).NextZozodDate, makeDate(3, 28, 2025));
    EXPECT_EQ(alarm(done).NextZozodDate, makeDate(3, 4, 2025)) << "done alarms move too";
    EXPECT_EQ(lockGlobals()->AlarmsChanged, 1);

    deleteHoliday(makeDate(3, 3, 2025));
    deleteHoliday(makeDate(3, 31, 2025));
    EXPECT_TRUE(recalculate());
    EXPECT_EQ(alarm(first).NextZozodDate, makeDate(3, 3, 2025));
    EXPECT_EQ(alarm(last).NextZozodDate, makeDate(3, 31, 2025));
    EXPECT_TRUE(errors->shown().empty());
}

// A run finds its alarms first and writes them batch by batch, so a record can be saved by someone
// else in between. The move must then start from the saved record and keep its other fields.
TEST_F(HolidayRecalculationTest, AnAlarmSavedElsewhereAfterItWasFoundIsMovedFromWhatWasSaved) {
    const std::int32_t untouched = addBusinessDayAlarm(14, makeDate(3, 3, 2025));
    const std::int32_t newNote = addBusinessDayAlarm(14, makeDate(3, 3, 2025));
    const std::int32_t newDate = addBusinessDayAlarm(14, makeDate(3, 3, 2025));
    addHoliday(makeDate(3, 3, 2025));
    const auto isOff = HolidayOrWeekendAsStoredNow();
    ASSERT_TRUE(isOff.has_value());
    HolidayRecalculationRun run(*isOff);
    ASSERT_TRUE(run.processBatch(1)) << "all three found, the first written";

    // Another thread saves the other two meanwhile: one with a new note, one already in April.
    std::thread other([&] {
        // This thread opens file objects of its own and closes them again before it ends.
        DictionaryInit();
        auto& alarms = Access<Alarms>();
        for (const std::int32_t number : {newNote, newDate}) {
            alarms.record().ZozodNo = number;
            EXPECT_EQ(alarms.fetch(Alarms::KeyZozodNo), store::Status::Ok);
            if (number == newNote)
                alarms.record().Note = "saved elsewhere";
            else
                alarms.record().NextZozodDate = makeDate(4, 1, 2025); // April's first business day
            EXPECT_EQ(alarms.change(), store::Status::Ok);
        }
        DictionaryKill();
    });
    // Joined before the next batch, so both saves are complete when the run reaches those two
    // alarms.
    other.join();
    while (run.processBatch(1)) {
    }
    run.finish();

    EXPECT_EQ(alarm(untouched).NextZozodDate, makeDate(3, 4, 2025));
    EXPECT_EQ(alarm(newNote).NextZozodDate, makeDate(3, 4, 2025));
    EXPECT_EQ(std::string_view(alarm(newNote).Note), "saved elsewhere");
    // A move worked out from the date first found would give 4 March; from the saved date, Tuesday
    // 1 April, there is nothing to move.
    EXPECT_EQ(alarm(newDate).NextZozodDate, makeDate(4, 1, 2025));
    EXPECT_TRUE(errors->shown().empty()) << "no write was refused: each alarm was read again before it";
}

} // namespace
