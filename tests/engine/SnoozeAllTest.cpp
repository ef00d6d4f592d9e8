// A snooze-all begun and ended while the due check runs on other threads: every alarm still fires, once.
#include "engine/SnoozeAll.h"

#include "data/Dictionary.h"
#include "engine/GetNextZozod.h"
#include "settings/Globals.h"
#include "tests/engine/EngineFixture.h"

#include <algorithm>
#include <mutex>
#include <thread>

namespace {

using core::makeTime;

class SnoozeAllTest : public EngineTest {};

TEST_F(SnoozeAllTest, SnoozingAllWhileAlarmsComeDueLosesNoneAndFiresEachOnce) {
    clock.set({kStart.date, makeTime(9, 0)});
    std::vector<std::int32_t> added;
    // The twenty alarms have different times just after 10:00, so all are already due when the
    // clock jumps to 10:01 and the threads compete for them.
    for (int i = 0; i < 20; ++i)
        added.push_back(addAlarm({kStart.date, makeTime(10, 0, i)}));
    GetNextZozod();
    clock.set({kStart.date, makeTime(10, 1)});

    std::mutex mutex;
    std::vector<std::int32_t> numbers;
    const auto checker = [&] {
        DictionaryInit();
        for (int i = 0; i < 30; ++i)
            CheckAlarms([&](const FireZozodRequest& r) {
                // Two checker threads run this callback and append to the same vector.
                std::lock_guard lock(mutex);
                numbers.push_back(r.zozodNo);
            });
        DictionaryKill();
    };
    const auto snoozer = [&] {
        DictionaryInit();
        for (int i = 0; i < 10; ++i) {
            SnoozeAllUntil({kStart.date, makeTime(11, 0)});
            StopSnoozingAll();
        }
        // This last snooze-all has no matching stop, so it is in force after the joins however the
        // threads interleaved. The checks on the next date and time rely on that.
        SnoozeAllUntil({kStart.date, makeTime(11, 0)});
        DictionaryKill();
    };
    std::thread mainTimer(checker);
    std::thread snoozeWindow(snoozer);
    std::thread logViewTimer(checker);
    mainTimer.join();
    snoozeWindow.join();
    logViewTimer.join();
    {
        const auto g = lockGlobals();
        EXPECT_EQ(g->NextZozodDate, kStart.date) << "the snooze-all's end is what comes next";
        EXPECT_EQ(g->NextZozodTime, makeTime(11, 0));
    }
    // The threads are joined, so no lock is needed here. The count differs from run to run and
    // serves only the failure message.
    const std::size_t firedWhileSnoozing = numbers.size();

    clock.set({kStart.date, makeTime(11, 0, 1)});
    for (int i = 0; i < 25; ++i)
        CheckAlarms([&](const FireZozodRequest& r) { numbers.push_back(r.zozodNo); });
    EXPECT_EQ(lockGlobals()->SnoozeAllUntilDate, 0) << "it ended by itself";
    // Firing order depends on the threads, hence the sort. A lost alarm and one fired twice both
    // break the equality, which also needs addAlarm to hand out rising numbers.
    std::sort(numbers.begin(), numbers.end());
    EXPECT_EQ(numbers, added) << firedWhileSnoozing << " fired before the snooze-all held the rest back";
}

TEST_F(SnoozeAllTest, StopSnoozingMakesTheNextDueAlarmFireOnTheNextTick) {
    clock.set({kStart.date, makeTime(9, 0)});
    const std::int32_t no = addAlarm({kStart.date, makeTime(10, 0)});
    SnoozeAllUntil({kStart.date, makeTime(12, 0)});
    clock.set({kStart.date, makeTime(10, 30)});
    // The alarm has been due since 10:00, but the snooze-all runs until 12:00.
    EXPECT_TRUE(tick().empty());
    StopSnoozingAll();
    EXPECT_EQ(tick(), (std::vector<FireZozodRequest>{{no, false}}));
    EXPECT_EQ(lockGlobals()->AlarmsChanged, 1);
}

} // namespace
