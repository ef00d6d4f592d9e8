// The engine's costs at start and on every timer tick: catching up and skipping a month of missed
// occurrences, a tick with nothing due over a large file, and the date computation alone.
#include "bench/support/BenchFiles.h"
#include "data/Alarms.h"
#include "data/Dictionary.h"
#include "engine/CheckAlarms.h"
#include "engine/GetNextZozod.h"
#include "engine/HolidayOrWeekend.h"
#include "engine/MissedAlarms.h"
#include "engine/NextOccurrence.h"
#include "settings/Globals.h"
#include "tests/support/ScopedClock.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

const core::DateTime kNow{core::makeDate(6, 14, 2023), core::makeTime(12, 0)};

// A data folder with the recurrence types, opened on this thread, and the program's settings as at start.
class DataFolder {
public:
    DataFolder() { *lockGlobals() = Globals{}; }

    static void addAlarm(core::DateTime at, int type, int count, std::uint8_t skip) {
        auto& alarms = Access<Alarms>();
        (void)alarms.primeRecord();
        Alarms& a = alarms.record();
        a.FromDate = a.NextZozodDate = at.date;
        a.AtTime = at.time;
        a.ToDate = core::makeDate(12, 31, 2099);
        a.RecurType = type;
        a.RecurValue = static_cast<std::int16_t>(count);
        a.DaysOfWeek.fill(1);
        a.SkipMissedAlarms = skip;
        (void)alarms.insert();
    }

private:
    bench_support::BenchFiles files_;
};

// One alarm every minute, last seen 30 days ago: 43,200 missed occurrences.
void missedForThirtyDays(benchmark::State& state, std::uint8_t skip, void (*walk)(),
                         std::int32_t daysInLog = 0) {
    testing_support::ScopedClock clock(kNow);
    for (auto _ : state) {
        state.PauseTiming();
        auto folder = std::make_unique<DataFolder>();
        lockGlobals()->settings.MaxDaysInLog = daysInLog;
        DataFolder::addAlarm({kNow.date - 30, kNow.time}, 1, 1, skip);
        state.ResumeTiming();
        walk();
        state.PauseTiming();
        folder.reset();
        state.ResumeTiming();
    }
}

void BM_CatchUpThirtyDaysOfMinutes(benchmark::State& state) {
    missedForThirtyDays(state, 0, CatchUpMissedAlarms);
}
BENCHMARK(BM_CatchUpThirtyDaysOfMinutes)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_SkipWalkThirtyDaysOfMinutes(benchmark::State& state) {
    missedForThirtyDays(state, 1, SkipMissedAlarmsAtStart);
}
BENCHMARK(BM_SkipWalkThirtyDaysOfMinutes)->Unit(benchmark::kMillisecond)->Iterations(3);

// The same with the log kept for 30 days, so each entry is followed by a look for entries to purge.
void BM_SkipWalkThirtyDaysOfMinutesLogPurged(benchmark::State& state) {
    missedForThirtyDays(state, 1, SkipMissedAlarmsAtStart, 30);
}
BENCHMARK(BM_SkipWalkThirtyDaysOfMinutesLogPurged)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_CheckAlarmsNothingDueOverManyAlarms(benchmark::State& state) {
    testing_support::ScopedClock clock(kNow);
    DataFolder folder;
    {
        store::Transaction transaction = Access<Alarms>().transaction();
        for (int i = 0; i < 100000; ++i)
            DataFolder::addAlarm({kNow.date + 1 + i / 1000, core::makeTime(9, 0)}, 3, 1, 0);
        (void)transaction.commit();
    }
    GetNextZozod();
    const PostFireZozod ignore = [](const FireZozodRequest&) {};
    for (auto _ : state)
        CheckAlarms(ignore);
}
BENCHMARK(BM_CheckAlarmsNothingDueOverManyAlarms)->Unit(benchmark::kMicrosecond);

void BM_NextOccurrenceSteps(benchmark::State& state) {
    Alarms alarm;
    alarm.RecurType = static_cast<int>(state.range(0));
    alarm.RecurValue = 1;
    alarm.DaysOfWeek.fill(1);
    alarm.NextZozodDate = kNow.date;
    alarm.AtTime = core::makeTime(9, 0);
    alarm.ToDate = core::makeDate(12, 31, 2099);
    const HolidayOrWeekendTest weekends = [](core::DayNumber day) { return core::weekday(day) % 6 == 0; };
    for (auto _ : state) {
        alarm.FgDone = 1;
        AdvanceToNextOccurrence(alarm, kNow, weekends);
        if (alarm.FgDone == 1) // reached the end date: start over
            alarm.NextZozodDate = kNow.date;
        benchmark::DoNotOptimize(alarm.NextZozodDate);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_NextOccurrenceSteps)->DenseRange(1, 15);

} // namespace
