// The alarm-log list opened over a log of a million entries, as Main opens it: from the start of the list's
// thread until its first page is shown and every thread is idle again, and closed after each opening.
#include "platform/runtime/testing/TestDriver.h"
#include "tests/support/MillionEntryLog.h"
#include "ui/lists/BrowseLog.h"

#include <benchmark/benchmark.h>

#include <cstdlib>

namespace {

void OpenLogList(benchmark::State& state) {
    (void)testing_support::millionEntryLogFolder();
    rt::TestDriver driver;
    std::size_t rows = 0;
    for (auto _ : state) {
        auto list = driver.launch(BrowseLog);
        state.PauseTiming();
        rows = list.rows("?BROWSE:1").size();
        list.press("?CLOSE");
        if (!list.waitClosed())
            std::abort();
        state.ResumeTiming();
    }
    state.counters["rows_shown"] = static_cast<double>(rows);
}
BENCHMARK(OpenLogList)->Unit(benchmark::kMillisecond);

} // namespace
