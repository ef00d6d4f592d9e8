// When the due check fires an alarm: a table of the moments around an alarm's time, a daylight-saving change
// of the desktop's clock, and a tick while another program holds the alarm file.
#include "data/Dictionary.h"
#include "engine/GetNextZozod.h"
#include "settings/Globals.h"
#include "tests/engine/EngineFixture.h"
#include "tests/support/CapturedLog.h"
#include "tests/support/OtherWriter.h"

#include <ostream>

namespace {

using core::makeTime;

// Reads kStart during static initialisation, which works because kStart is an inline variable
// defined in a header included above, so it is initialised first.
const core::DayNumber kDay = EngineTest::kStart.date;

struct DueCase {
    // Becomes the end of the test's name, so it must be unique in the table and hold no spaces or
    // punctuation.
    const char* name;
    core::DateTime alarmAt;
    core::DateTime tickAt;
    bool fires;
};

void PrintTo(const DueCase& c, std::ostream* out) {
    *out << c.name;
}

// Uses WithParamInterface because EngineTest already derives from ::testing::Test; TestWithParam
// would bring in that base a second time.
class DueCheck : public EngineTest, public ::testing::WithParamInterface<DueCase> {};

TEST_P(DueCheck, FiresOnlyOnceTheAlarmsTimeHasPassed) {
    const DueCase& c = GetParam();
    // The alarm is added and looked up while it still lies ahead; only then does the clock jump to
    // the moment under test.
    clock.set({kDay - 10, makeTime(0, 0)});
    const std::int32_t no = addAlarm(c.alarmAt);
    GetNextZozod();
    clock.set(c.tickAt);
    const std::vector<FireZozodRequest> expected =
        c.fires ? std::vector<FireZozodRequest>{{no, false}} : std::vector<FireZozodRequest>{};
    EXPECT_EQ(tick(), expected);
    // The alarm does not recur, so firing finishes it and sets its done flag.
    EXPECT_EQ(alarm(no).FgDone, c.fires ? 1 : 0);
}

// The alarm's moment must be past, not merely reached: nothing fires at 10:00 exactly, but one
// hundredth later it does. The date weighs before the time, so 23:00 the day before is early and
// 01:00 the day after is due. A time of kHundredthsPerDay still belongs to its own day, so the
// next day's kMidnight is already past it. Date 0 means no date and stays silent even a year on.
INSTANTIATE_TEST_SUITE_P(
    Table, DueCheck,
    ::testing::Values(
        DueCase{"OneHundredthBefore", {kDay, makeTime(10, 0)}, {kDay, makeTime(10, 0) - 1}, false},
        DueCase{"AtItsExactTime", {kDay, makeTime(10, 0)}, {kDay, makeTime(10, 0)}, false},
        DueCase{"OneHundredthAfter", {kDay, makeTime(10, 0)}, {kDay, makeTime(10, 0) + 1}, true},
        DueCase{"TheDayBeforeAtALaterTime", {kDay, makeTime(10, 0)}, {kDay - 1, makeTime(23, 0)}, false},
        DueCase{"TheDayAfterAtAnEarlierTime", {kDay, makeTime(10, 0)}, {kDay + 1, makeTime(1, 0)}, true},
        DueCase{"LastHundredthOfTheDayAtMidnight", {kDay, core::kHundredthsPerDay}, {kDay + 1, core::kMidnight},
                true},
        DueCase{"MidnightAtMidnight", {kDay, core::kMidnight}, {kDay, core::kMidnight}, false},
        DueCase{"NoDateNever", {0, makeTime(10, 0)}, {kDay + 365, makeTime(10, 0)}, false}),
    [](const auto& info) { return std::string(info.param.name); });

class DueCheckTest : public EngineTest {
protected:
    // Type 3 with value 1 recurs every day, so a firing moves the alarm on instead of finishing
    // it.
    std::int32_t dailyAt(core::TimeValue time) {
        return addAlarm({kDay, time}, [](Alarms& a) {
            a.RecurType = 3;
            a.RecurValue = 1;
        });
    }
};

// The program reads the desktop's local time: in spring it jumps from 02:00 to 03:00, in autumn it runs
// from 02:00 to 03:00 twice.
TEST_F(DueCheckTest, DaylightSavingChangesFireEachAlarmOnce) {
    clock.set({kDay, makeTime(1, 0)});
    const std::int32_t inTheSkippedHour = dailyAt(makeTime(2, 30));
    GetNextZozod();
    clock.set({kDay, makeTime(1, 59, 59)});
    EXPECT_TRUE(tick().empty());
    clock.set({kDay, makeTime(3, 0)}); // spring forward
    // The clock never showed 02:30, but at 03:00 that time is past, so the alarm fires late rather
    // than being lost.
    EXPECT_EQ(tick(), (std::vector<FireZozodRequest>{{inTheSkippedHour, false}}));
    EXPECT_TRUE(tick().empty());
    EXPECT_EQ(alarm(inTheSkippedHour).NextZozodDate, kDay + 1);

    // This firing moves the alarm to kDay + 2, which is what keeps it quiet when the clock goes
    // back.
    clock.set({kDay + 1, makeTime(2, 30, 1)});
    EXPECT_EQ(tick(), (std::vector<FireZozodRequest>{{inTheSkippedHour, false}}));
    clock.set({kDay + 1, makeTime(2, 0)}); // autumn back: the half hour comes again
    // Runs 120 ticks, from 02:00 to 02:59:30, passing 02:30 a second time.
    for (int second = 0; second < 60 * 60; second += 30) {
        ASSERT_TRUE(tick().empty()) << "at 02:00 plus " << second << " seconds";
        clock.advance(30 * core::kHundredthsPerSecond);
    }
    EXPECT_EQ(alarm(inTheSkippedHour).NextZozodDate, kDay + 2);
    EXPECT_EQ(alarm(inTheSkippedHour).FgDone, 0);
}

TEST_F(DueCheckTest, TickWhileAnotherProgramHoldsTheFileSkipsWithOneLogLineAndFiresAfter) {
    clock.set({kDay, makeTime(9, 0)});
    const std::int32_t no = addAlarm({kDay, makeTime(10, 0)});
    GetNextZozod();
    clock.set({kDay, makeTime(10, 1)});
    testing_support::CapturedLog log;
    {
        testing_support::OtherWriter other(Access<Alarms>().path(), 0);
        // Without a real hold on the file the empty ticks below would prove nothing.
        ASSERT_TRUE(other.holds());
        for (int i = 0; i < 5; ++i) {
            EXPECT_TRUE(tick().empty());
            clock.advance(core::kHundredthsPerSecond);
        }
        // The hold ends before the final tick, which must find the file free.
        EXPECT_EQ(other.finish(), 0);
    }
    int unreadable = 0;
    for (const std::string& line : log.lines())
        unreadable += line.find("The alarms could not be read") != std::string::npos;
    // Five failed ticks give one log line, not five.
    EXPECT_EQ(unreadable, 1);
    EXPECT_TRUE(errors->shown().empty());
    // The skipped ticks did not use up the alarm: it fires on the first tick that can read the
    // file.
    EXPECT_EQ(tick(), (std::vector<FireZozodRequest>{{no, false}}));
}

} // namespace
