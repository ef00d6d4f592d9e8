// The holiday recalculation over 100,000 business-day alarms after one holiday was added on the day most of
// them fall on, so that the pass moves and writes nearly every one of them.
#include "bench/support/BenchFiles.h"
#include "bench/support/BenchRecords.h"
#include "data/Dictionary.h"
#include "data/Holidays.h"
#include "engine/HolidayOrWeekend.h"
#include "engine/HolidayRecalculationRun.h"

#include <benchmark/benchmark.h>

#include <cstdlib>

namespace {

constexpr int kAlarms = 100000;
const core::DayNumber kMonday = core::makeDate(3, 3, 2025); // the first business day of March 2025

void addBusinessDayAlarms() {
    bench_support::addAlarms(kAlarms, [](int, Alarms& a) {
        a.FromDate = a.NextZozodDate = kMonday;
        a.ToDate = core::makeDate(12, 31, 2099);
        a.RecurType = 14;
        a.RecurValue = 1;
    });
}

void setHoliday(bool on) {
    auto& holidays = Access<Holidays>();
    holidays.record() = Holidays{kMonday, "Bench"};
    if (on) {
        (void)holidays.insert();
    } else if (holidays.fetch(Holidays::KeyDate) == store::Status::Ok) {
        (void)holidays.deleteRecord();
    }
}

void RecalculateAfterOneHolidayChange(benchmark::State& state) {
    const bench_support::BenchFiles files;
    addBusinessDayAlarms();
    bool holiday = false;
    std::int64_t read = 0;
    for (auto _ : state) {
        state.PauseTiming();
        holiday = !holiday;
        setHoliday(holiday);
        state.ResumeTiming();
        HolidayRecalculationRun run(*HolidayOrWeekendAsStoredNow());
        while (run.processBatch(kHolidayRecalculationBatch)) {
        }
        run.finish();
        read = run.alarmsRead();
        if (!run.alarmsChanged())
            std::abort();
    }
    state.counters["alarms"] = static_cast<double>(read);
}
BENCHMARK(RecalculateAfterOneHolidayChange)->Unit(benchmark::kMillisecond)->Iterations(2);

} // namespace
