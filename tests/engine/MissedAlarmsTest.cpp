#include "engine/MissedAlarms.h"

#include "engine/GetNextZozod.h"
#include "settings/Globals.h"
#include "tests/engine/EngineFixture.h"

namespace {

using core::makeTime;

class MissedAlarmsTest : public EngineTest {
protected:
    // A daily alarm at 09:00 whose last occurrence before the absence was three days ago.
    std::int32_t dailyMissedForThreeDays(std::uint8_t skip) {
        return addAlarm({kStart.date - 3, makeTime(9, 0)}, [&](Alarms& a) {
            a.RecurType = 3;
            a.RecurValue = 1;
            a.SkipMissedAlarms = skip;
        });
    }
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
    EXPECT_TRUE(logEntries().empty()) << "the passed-over occurrences leave no log entry";
}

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
    std::sort(skippedDays.begin(), skippedDays.end());
    EXPECT_EQ(skippedDays,
              (std::vector<core::DayNumber>{kStart.date - 3, kStart.date - 2, kStart.date - 1, kStart.date}));
    EXPECT_EQ(alarm(no).NextZozodDate, kStart.date + 1);
    EXPECT_TRUE(tick().empty());
}

TEST_F(MissedAlarmsTest, MissedOneTimeAlarmFiresAtStartUnlessItSkips) {
    const std::int32_t fires = addAlarm({kStart.date - 2, makeTime(8, 0)});
    const std::int32_t skips =
        addAlarm({kStart.date - 1, makeTime(8, 0)}, [](Alarms& a) { a.SkipMissedAlarms = 1; });
    start();
    EXPECT_EQ(alarm(skips).FgDone, 1);
    ASSERT_EQ(logEntries().size(), 1u);
    EXPECT_EQ(logEntries().front().ZozodNo, skips);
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

} // namespace
