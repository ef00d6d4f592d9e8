/*
 * Checks what becomes of alarms whose time passed while the program was not running. The tests
 * save alarms that lie before the fixture's clock, run the start-up steps through start, and then
 * look at the alarms, the log and what tick fires. Alarms that do not skip are moved up to their
 * latest passed occurrence and fire once; those with SkipMissedAlarms set get log entries instead
 * and move on past the present.
 */
#include "engine/MissedAlarms.h"

#include "data/Dictionary.h"
#include "engine/GetNextZozod.h"
#include "settings/Globals.h"
#include "tests/engine/EngineFixture.h"

#include <sqlite3.h>

namespace {

using core::makeTime;

class MissedAlarmsTest : public EngineTest {
protected:
    // A daily alarm at 09:00 whose last occurrence before the absence was three days ago.
    std::int32_t dailyMissedForThreeDays(std::uint8_t skip) {
        // The clock stands at 12:00, so today's 09:00 has passed as well: four occurrences are
        // missed, not three.
        return addAlarm({kStart.date - 3, makeTime(9, 0)}, [&](Alarms& a) {
            a.RecurType = 3;
            a.RecurValue = 1;
            a.SkipMissedAlarms = skip;
        });
    }
    // GetNextZozod runs last, after the other two steps have settled the dates it chooses from.
    void start() {
        CatchUpMissedAlarms();
        SkipMissedAlarmsAtStart();
        GetNextZozod();
    }
};

TEST_F(MissedAlarmsTest, ThreeDayAbsenceCatchesUpToOneFiringOfTheLatestDay) {
    const std::int32_t no = dailyMissedForThreeDays(0);
    start();
    EXPECT_EQ(alarm(no).NextZozodDate, kStart.date) << "stands at today's 09:00";
    EXPECT_EQ(tick(), (std::vector<FireZozodRequest>{{no, false}}));
    EXPECT_TRUE(tick().empty());
    const Alarms after = alarm(no);
    EXPECT_EQ(after.NextZozodDate, kStart.date + 1);
    EXPECT_EQ(after.FgDone, 0);
    const std::vector<ZozodLog> entries = logEntries();
    ASSERT_EQ(entries.size(), 1U) << "the passed-over occurrences leave no log entry, the one fired does";
    EXPECT_EQ(entries[0].LogDesc, "Display Note");
}

// Moving a record changes its place in a key that holds the date; the second alarm must still be
// reached after the first is written.
TEST_F(MissedAlarmsTest, EveryAlarmThatCatchesUpIsMovedInOneWalk) {
    const std::int32_t first = dailyMissedForThreeDays(0);
    const std::int32_t second = dailyMissedForThreeDays(0);
    start();
    EXPECT_EQ(alarm(first).NextZozodDate, kStart.date);
    EXPECT_EQ(alarm(second).NextZozodDate, kStart.date);
}

TEST_F(MissedAlarmsTest, ThreeDayAbsenceSkippedLogsEachMissedDayAndFiresNothing) {
    const std::int32_t no = dailyMissedForThreeDays(1);
    start();
    const std::vector<ZozodLog> log = logEntries();
    ASSERT_EQ(log.size(), 4u) << "three days ago, two days ago, yesterday and this morning";
    std::vector<core::DayNumber> skippedDays;
    for (const ZozodLog& entry : log) {
        EXPECT_EQ(entry.LogDesc, "Skip Missed Zozod");
        EXPECT_EQ(entry.ZozodNo, no);
        skippedDays.push_back(entry.NextZozodDate);
    }
    // Sorted because this test is about which days were logged, not about the order of the
    // entries.
    std::sort(skippedDays.begin(), skippedDays.end());
    EXPECT_EQ(skippedDays,
              (std::vector<core::DayNumber>{kStart.date - 3, kStart.date - 2, kStart.date - 1, kStart.date}));
    // Tomorrow, since today's 09:00 is among the skipped occurrences.
    EXPECT_EQ(alarm(no).NextZozodDate, kStart.date + 1);
    EXPECT_TRUE(tick().empty());
}

// With no recurrence there is nothing to move to: the alarm that skips is logged and marked done,
// while the other keeps its old date and is due at the first tick.
TEST_F(MissedAlarmsTest, MissedOneTimeAlarmFiresAtStartUnlessItSkips) {
    const std::int32_t fires = addAlarm({kStart.date - 2, makeTime(8, 0)});
    const std::int32_t skips =
        addAlarm({kStart.date - 1, makeTime(8, 0)}, [](Alarms& a) { a.SkipMissedAlarms = 1; });
    start();
    EXPECT_EQ(alarm(skips).FgDone, 1);
    ASSERT_EQ(logEntries().size(), 1u);
    EXPECT_EQ(logEntries().front().ZozodNo, skips);
    // The second tick shows that the alarm does not fire again; fired gathers the requests of
    // both.
    tick();
    tick();
    EXPECT_EQ(fired, (std::vector<FireZozodRequest>{{fires, false}}));
}

TEST_F(MissedAlarmsTest, AlarmWithoutANextDateIsLeftAlone) {
    const std::int32_t primed = addAlarm({0, 0}, [&](Alarms& a) {
        a.FromDate = kStart.date - 3;
        a.RecurType = 3;
        a.RecurValue = 1;
        a.SkipMissedAlarms = 1;
    });
    start();
    EXPECT_EQ(alarm(primed).NextZozodDate, 0);
    EXPECT_TRUE(logEntries().empty());
}

// The daily steps from ten days ago stop at the end date five days ago, not at today. That
// occurrence still fires late, and only then is the alarm done, having no later day within its
// range.
TEST_F(MissedAlarmsTest, CatchUpStopsAtTheEndDate) {
    const std::int32_t no = addAlarm({kStart.date - 10, makeTime(9, 0)}, [&](Alarms& a) {
        a.RecurType = 3;
        a.RecurValue = 1;
        a.ToDate = kStart.date - 5;
    });
    start();
    const Alarms caught = alarm(no);
    EXPECT_EQ(caught.NextZozodDate, kStart.date - 5) << "the occurrence on the end date is the last";
    EXPECT_EQ(caught.FgDone, 0);
    EXPECT_EQ(tick().size(), 1u);
    EXPECT_EQ(alarm(no).FgDone, 1);
}

// An alarm written with a date outside the calendar, as files of earlier builds may hold: the store would
// refuse it now, so it is put straight into the file.
void giveNegativeDates(std::int32_t zozodNo) {
    sqlite3* db = nullptr;
    // A connection of its own to the file behind this thread's Alarms, so the update goes round
    // the checks made on saving.
    ASSERT_EQ(sqlite3_open(Access<Alarms>().path().c_str(), &db), SQLITE_OK);
    const std::string sql =
        "UPDATE records SET FromDate = -1, NextZozodDate = -1 WHERE ZozodNo = " + std::to_string(zozodNo);
    EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
}

TEST_F(MissedAlarmsTest, AlarmStoredWithANegativeDateNeitherHangsTheWalksNorFires) {
    // The alarm of the first round is still stored during the second, so the later start meets
    // both.
    for (const std::uint8_t skip : {0, 1}) {
        const std::int32_t no = dailyMissedForThreeDays(skip);
        giveNegativeDates(no);
        start();
        // Either outcome will do: the date is left before the calendar's first day, or the alarm
        // is ended.
        EXPECT_TRUE(alarm(no).NextZozodDate < core::kFirstDay || alarm(no).FgDone == 1) << "skip " << int(skip);
        EXPECT_TRUE(tick().empty()) << "skip " << int(skip);
    }
    EXPECT_TRUE(logEntries().empty());
}

TEST_F(MissedAlarmsTest, LongAbsenceOfAnEveryMinuteAlarmLogsTheNewestEntriesAndHowManyWereLeftOut) {
    constexpr int kDaysAway = 70;
    const std::int32_t no = addAlarm({kStart.date - kDaysAway, makeTime(0, 0)}, [](Alarms& a) {
        a.RecurType = 1;
        a.RecurValue = 1;
        a.DaysOfWeek.fill(1);
        a.SkipMissedAlarms = 1;
    });
    start();
    // Every minute from midnight 70 days ago up to 12:00 today, both ends included.
    const std::int64_t missed = std::int64_t{kDaysAway} * 24 * 60 + 12 * 60 + 1;
    const std::vector<ZozodLog> log = logEntries(); // newest first; all at one clock time
    // The extra entry is the one that tells how many were left out. It is written first, so it
    // comes last in a list with the newest first.
    ASSERT_EQ(log.size(), static_cast<std::size_t>(kMostSkipEntries + 1));
    EXPECT_EQ(log.back().LogDesc,
              "Skip Missed Zozod: " + std::to_string(missed - kMostSkipEntries) + " earlier not logged");
    EXPECT_EQ(log.front().LogDesc, "Skip Missed Zozod");
    // An occurrence at exactly the present minute counts as missed, so 12:00 is logged and the
    // alarm goes on to 12:01.
    EXPECT_EQ((core::DateTime{log.front().NextZozodDate, log.front().AtTime}), (core::DateTime{kStart.date, makeTime(12, 0)}));
    const Alarms after = alarm(no);
    EXPECT_EQ((core::DateTime{after.NextZozodDate, after.AtTime}), (core::DateTime{kStart.date, makeTime(12, 1)}));
    EXPECT_TRUE(tick().empty());
}

} // namespace
