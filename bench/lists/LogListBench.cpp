// The alarm-log list opened over a log of a million entries, as Main opens it: from the start of the list's
// thread until its first page is shown and every thread is idle again, and closed after each opening.
#include "data/RecTypes.h"
#include "data/ThreadFileObjects.h"
#include "data/ZozodLog.h"
#include "platform/framework/ProgramEnvironment.h"
#include "platform/runtime/testing/TestDriver.h"
#include "tests/support/TempDataFolder.h"
#include "ui/lists/BrowseLog.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>

namespace {

constexpr int kLogEntries = 1000000;

// Built once per run; kept to the end, as the thread's file objects go before any static would.
void fillLogOnce() {
    static const bool filled = [] {
        auto* folder = new testing_support::TempDataFolder;
        new fw::ProgramEnvironment({.data = folder->path(), .windowState = folder->path()}, kThreadFileObjects);
        for (std::uint16_t code = 0; code <= 15; ++code) {
            Access<RecTypes>().record() = RecTypes{code, "type"};
            (void)Access<RecTypes>().insert();
        }
        auto& log = Access<ZozodLog>();
        auto transaction = log.transaction();
        for (int i = 0; i < kLogEntries; ++i) {
            (void)log.primeRecord();
            log.record().ZozodNo = i % 500;
            log.record().LogDate = 40000 + i / 200;
            log.record().LogTime = 1 + (i % 100) * 6000;
            log.record().LogDesc = "Zozod fired";
            log.record().ActionDesc = "Pop Up Message";
            log.record().Note = "Water the plants on the balcony";
            if (log.insert() != store::Status::Ok)
                std::abort();
        }
        return transaction.commit() == store::Status::Ok;
    }();
    if (!filled)
        std::abort();
}

void OpenLogList(benchmark::State& state) {
    fillLogOnce();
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
