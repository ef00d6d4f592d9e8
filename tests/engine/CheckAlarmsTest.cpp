#include "engine/CheckAlarms.h"

#include "data/Dictionary.h"
#include "engine/FileCondition.h"
#include "engine/FiringMark.h"
#include "engine/GetNextZozod.h"
#include "settings/Globals.h"
#include "tests/engine/EngineFixture.h"

#include <functional>
#include <optional>
#include <thread>

namespace {

using core::makeTime;

constexpr core::TimeValue kOneSecond = 100;
const core::DateTime kTenOClock{EngineTest::kStart.date, makeTime(10, 0)};

class CheckAlarmsTest : public EngineTest {
protected:
    void at(core::TimeValue time) { clock.set({kStart.date, time}); }
    // An hourly alarm from ten o'clock, read as the next alarm at nine; the clock then just after ten.
    std::int32_t addHourlyAlarmJustDue() {
        at(makeTime(9, 0));
        const std::int32_t no = addAlarm(kTenOClock, [](Alarms& a) {
            a.RecurType = 2;
            a.RecurValue = 1;
            a.DaysOfWeek.fill(1);
        });
        GetNextZozod();
        at(makeTime(10, 0, 5));
        return no;
    }
};

TEST_F(CheckAlarmsTest, AlarmIsNotDueAtItsExactTimeButOneHundredthLater) {
    at(makeTime(9, 59));
    const std::int32_t no = addAlarm(kTenOClock);
    GetNextZozod();
    at(makeTime(10, 0));
    EXPECT_TRUE(tick().empty());
    EXPECT_EQ(alarm(no).FgDone, 0);
    clock.advance(1);
    EXPECT_EQ(tick(), (std::vector<FireZozodRequest>{{no, false}}));
    EXPECT_EQ(alarm(no).FgDone, 1) << "a one-time alarm is done once it fired";
    EXPECT_EQ(lockGlobals()->AlarmsChanged, 1);
    EXPECT_EQ(lockGlobals()->CurrentZozodNo, no);
}

TEST_F(CheckAlarmsTest, AlarmsDueTogetherFireOnConsecutiveTicksInKeyOrder) {
    at(makeTime(9, 0));
    const std::int32_t third = addAlarm({kStart.date, makeTime(10, 0, 30)});
    const std::int32_t first = addAlarm({kStart.date, makeTime(10, 0, 0)});
    const std::int32_t second = addAlarm({kStart.date, makeTime(10, 0, 15)});
    GetNextZozod();
    at(makeTime(10, 1));
    for (const std::int32_t expected : {first, second, third}) {
        EXPECT_EQ(tick(), (std::vector<FireZozodRequest>{{expected, false}}));
        clock.advance(kOneSecond);
    }
    EXPECT_TRUE(tick().empty());
}

TEST_F(CheckAlarmsTest, LateAlarmThatSkipsFiresWithinThirtySecondsAndIsLoggedAfter) {
    struct Case {
        core::TimeValue late;
        bool fires;
    };
    for (const Case c : {Case{20 * kOneSecond, true}, Case{40 * kOneSecond, false}}) {
        at(makeTime(9, 0));
        const std::int32_t no = addAlarm(kTenOClock, [](Alarms& a) {
            a.SkipMissedAlarms = 1;
            a.RecurType = 3;
            a.RecurValue = 1;
        });
        GetNextZozod();
        at(makeTime(10, 0) + c.late);
        const std::vector<FireZozodRequest> requests = tick();
        EXPECT_EQ(requests.size(), c.fires ? 1u : 0u) << c.late;
        const Alarms moved = alarm(no);
        EXPECT_EQ(moved.NextZozodDate, kStart.date + 1) << "moved on either way";
        EXPECT_EQ(moved.FgDone, 0);
        const std::vector<ZozodLog> log = logEntries();
        const bool logged =
            !log.empty() && log.front().ZozodNo == no && log.front().LogDesc == "Skip Missed Zozod";
        EXPECT_EQ(logged, !c.fires) << c.late;
        Access<Alarms>().record() = moved;
        ASSERT_EQ(Access<Alarms>().deleteRecord(), store::Status::Ok);
    }
}

TEST_F(CheckAlarmsTest, RecurringAlarmMovesOnAndIsTheNextAlarm) {
    const std::int32_t no = addHourlyAlarmJustDue();
    EXPECT_EQ(tick().size(), 1u);
    EXPECT_EQ(alarm(no).AtTime, makeTime(11, 0));
    EXPECT_EQ(lockGlobals()->NextZozodTime, makeTime(11, 0));
}

// What Main is asked to run is marked on disk first, so a crash while it runs neither fires the occurrence
// again at the next start nor loses the next one (FiringCrashTest); the take itself waits for the action's
// start, then the alarm is stored moved on and the mark goes.
TEST_F(CheckAlarmsTest, AFiredAlarmIsMarkedBeforeMainIsAskedToRunItAndStoredOnceItHasStarted) {
    const std::int32_t no = addHourlyAlarmJustDue();
    const Alarms before = alarm(no);
    std::optional<FiringMark> marked;
    CheckAlarms([&](const FireZozodRequest&) { marked = ReadFiringMark(); });
    ASSERT_TRUE(marked) << "Main was not asked, or nothing was marked";
    EXPECT_EQ(marked->zozodNo, no);
    EXPECT_EQ(marked->due, (core::DateTime{before.NextZozodDate, before.AtTime}));
    EXPECT_EQ(alarm(no).AtTime, before.AtTime) << "the action waits for no commit";

    WriteTakenAfterAction({});
    EXPECT_EQ(alarm(no).NextZozodDate, kStart.date);
    EXPECT_EQ(alarm(no).AtTime, makeTime(11, 0));
    EXPECT_EQ(ReadFiringMark(), std::nullopt);
}

// The tick before an alarm falls due (or the firing before it) marks it as about to fire, synced then, so the
// tick that fires it only turns that mark into a fired one; a tick further ahead marks nothing, and an
// occurrence taken another way (skipped) leaves no armed mark behind.
TEST_F(CheckAlarmsTest, TheTickBeforeAnAlarmArmsItsMarkAndTheTickThatFiresItTurnsItToFired) {
    at(makeTime(9, 59, 58, 1));
    const std::int32_t no = addAlarm(kTenOClock);
    const std::int32_t skipped = addAlarm({kStart.date, makeTime(10, 0, 1)}, [](Alarms& a) {
        a.FgConditional = 1; // a file condition that does not hold: taken without its action
        a.WatchFile = "never-there.txt";
        a.WatchFileCondition = static_cast<std::uint16_t>(WatchFileCondition::FileExists);
    });
    GetNextZozod();

    EXPECT_TRUE(tick().empty());
    EXPECT_EQ(ReadFiringMark(), std::nullopt) << "two seconds ahead";
    at(makeTime(9, 59, 59, 1));
    EXPECT_TRUE(tick().empty());
    EXPECT_EQ(ReadFiringMark(), (FiringMark{no, kTenOClock, kTenOClock, true}));

    at(makeTime(10, 0, 0, 1));
    std::optional<FiringMark> marked;
    CheckAlarms([&](const FireZozodRequest&) { marked = ReadFiringMark(); });
    ASSERT_TRUE(marked) << "Main was not asked, or nothing was marked";
    EXPECT_EQ(marked->zozodNo, no);
    EXPECT_FALSE(marked->armed);
    WriteTakenAfterAction({});
    const core::DateTime second{kStart.date, makeTime(10, 0, 1)};
    EXPECT_EQ(ReadFiringMark(), (FiringMark{skipped, second, second, true}))
        << "the next alarm, due before the next tick, is armed once the take is written";
    at(makeTime(10, 0, 1, 1));
    EXPECT_TRUE(tick().empty());
    EXPECT_EQ(alarm(skipped).FgDone, 1) << "the skipped occurrence was not taken";
    EXPECT_EQ(ReadFiringMark(), std::nullopt);
}

TEST_F(CheckAlarmsTest, StaleNextAlarmNeverFiresAnAlarmEarly) {
    at(makeTime(9, 0));
    const std::int32_t no = addAlarm(kTenOClock);
    {
        auto g = lockGlobals();
        g->NextZozodDate = kStart.date;
        g->NextZozodTime = makeTime(8, 0); // left behind by an alarm since changed
    }
    EXPECT_TRUE(tick().empty());
    EXPECT_EQ(alarm(no).FgDone, 0);
    EXPECT_EQ(lockGlobals()->NextZozodTime, makeTime(10, 0));
}

TEST_F(CheckAlarmsTest, AlarmWithoutANextDateIsNeverNextAndNeverFires) {
    at(makeTime(9, 0));
    const std::int32_t primed = addAlarm({0, 0}, [](Alarms& a) { a.FromDate = kStart.date - 3; });
    const std::int32_t real = addAlarm(kTenOClock);
    EXPECT_TRUE(GetNextZozod());
    EXPECT_EQ(lockGlobals()->NextZozodTime, makeTime(10, 0));
    at(makeTime(10, 0, 1));
    EXPECT_EQ(tick(), (std::vector<FireZozodRequest>{{real, false}}));
    EXPECT_TRUE(tick().empty());
    EXPECT_EQ(alarm(primed).FgDone, 0);
}

TEST_F(CheckAlarmsTest, TwoThreadsCheckingAtOnceFireOneOccurrenceOnce) {
    at(makeTime(9, 0));
    for (int i = 0; i < 20; ++i)
        addAlarm({kStart.date, makeTime(10, 0, i)});
    GetNextZozod();
    at(makeTime(11, 0));
    std::mutex requestsMutex;
    std::vector<std::int32_t> numbers;
    const auto checker = [&] {
        DictionaryInit();
        for (int i = 0; i < 40; ++i)
            CheckAlarms([&](const FireZozodRequest& r) {
                std::lock_guard lock(requestsMutex);
                numbers.push_back(r.zozodNo);
            });
        DictionaryKill();
    };
    std::thread mainTimer(checker);
    std::thread logViewTimer(checker);
    mainTimer.join();
    logViewTimer.join();
    std::sort(numbers.begin(), numbers.end());
    EXPECT_EQ(numbers.size(), 20u);
    EXPECT_EQ(std::adjacent_find(numbers.begin(), numbers.end()), numbers.end()) << "an alarm fired twice";
}

TEST_F(CheckAlarmsTest, SnoozeAllHoldsAlarmsBackUntilItEnds) {
    at(makeTime(9, 0));
    const std::int32_t no = addAlarm(kTenOClock);
    {
        auto g = lockGlobals();
        g->SnoozeAllUntilDate = kStart.date;
        g->SnoozeAllUntilTime = makeTime(10, 30);
    }
    GetNextZozod();
    at(makeTime(10, 15));
    EXPECT_TRUE(tick().empty());
    EXPECT_EQ(alarm(no).FgDone, 0);
    at(makeTime(10, 30, 1));
    tick();
    tick();
    EXPECT_EQ(fired, (std::vector<FireZozodRequest>{{no, false}}));
    auto g = lockGlobals();
    EXPECT_EQ(g->SnoozeAllUntilDate, 0);
    EXPECT_EQ(g->SnoozeAllUntilTime, 0);
}

// A quick alarm or a snooze copy is a reminder set moments ago: late (set for the current minute, held back
// by a snooze-all, or after the machine slept), it is shown with its due time; any other alarm that skips
// missed alarms is skipped and logged.
TEST_F(CheckAlarmsTest, ALateReminderTheUserSetIsShownLateAndOtherSkippingAlarmsAreSkipped) {
    struct Case {
        const char* name;
        std::function<void(Alarms&)> shape;
        bool shown;
    };
    const auto once = [](Alarms& a) {
        a.SkipMissedAlarms = 1;
        a.Note = "Tea";
    };
    const Case cases[] = {
        {"QuickAlarm",
         [&](Alarms& a) {
             once(a);
             a.FgPopUpNote = 1;
         },
         true},
        {"SnoozeCopy",
         [&](Alarms& a) {
             once(a);
             a.SnoozedCount = 1;
         },
         true},
        {"OnceOnlyNote", once, false},
        {"RecurringSnoozedCopy",
         [&](Alarms& a) {
             once(a);
             a.SnoozedCount = 2;
             a.RecurType = 3;
             a.RecurValue = 1;
         },
         false},
        {"ProgramWithTheNote",
         [&](Alarms& a) {
             once(a);
             a.FgPopUpNote = 1;
             a.Action = 1;
         },
         false},
    };
    // Late by 45 seconds within its minute, and by 20 minutes at the end of a snooze-all.
    for (const bool snoozedAll : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (snoozedAll ? " after a snooze-all" : " in its minute"));
            at(makeTime(9, 0));
            const std::int32_t no = addAlarm(kTenOClock, c.shape);
            if (snoozedAll) {
                auto g = lockGlobals();
                g->SnoozeAllUntilDate = kStart.date;
                g->SnoozeAllUntilTime = makeTime(10, 20);
            }
            GetNextZozod();
            at(snoozedAll ? makeTime(10, 20, 1) : makeTime(10, 0, 45));
            std::vector<FireZozodRequest> requests = tick();
            if (snoozedAll && requests.empty())
                requests = tick(); // the tick that ends the snooze-all may find the alarm on the next
            if (c.shown) {
                EXPECT_EQ(requests, (std::vector<FireZozodRequest>{{no, false, kTenOClock}}));
            } else {
                EXPECT_TRUE(requests.empty());
                const std::vector<ZozodLog> log = logEntries();
                EXPECT_TRUE(!log.empty() && log.front().ZozodNo == no &&
                            log.front().LogDesc == "Skip Missed Zozod");
            }
            Access<Alarms>().record() = alarm(no);
            ASSERT_EQ(Access<Alarms>().deleteRecord(), store::Status::Ok);
        }
    }
}

TEST_F(CheckAlarmsTest, AReminderOnTimeCarriesNoDueTime) {
    at(makeTime(9, 0));
    const std::int32_t no = addAlarm(kTenOClock, [](Alarms& a) {
        a.SkipMissedAlarms = 1;
        a.FgPopUpNote = 1;
    });
    GetNextZozod();
    at(makeTime(10, 0, 10));
    EXPECT_EQ(tick(), (std::vector<FireZozodRequest>{{no, false, {}}}));
}

} // namespace
