// The alarm list over 100,000 alarms, driven headless as a user would: the time until the list has opened
// and shows its first page, the time per page when paging down, and a search that walks every row before
// it finds the one alarm that matches (the last). The list does its work on its own thread, so the CPU time
// is the whole process's.
#include "data/RecTypes.h"
#include "data/ThreadFileObjects.h"
#include "platform/framework/ProgramEnvironment.h"
#include "platform/runtime/testing/TestDriver.h"
#include "settings/Globals.h"
#include "tests/support/TempDataFolder.h"
#include "ui/alarms/BrowseAlarms.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

constexpr int kAlarms = 100000;

const testing_support::TempDataFolder& alarmFolder() {
    static const auto folder = [] {
        auto made = std::make_unique<testing_support::TempDataFolder>();
        // Kept to the end of the run: the thread's file objects go before any static would.
        new fw::ProgramEnvironment({.data = made->path(), .windowState = made->path()}, kThreadFileObjects);
        lockGlobals()->DataFolder = made->path();
        Access<RecTypes>().record() = RecTypes{}; // the alarms' recurrence type is looked up there
        (void)Access<RecTypes>().insert();
        auto& alarms = Access<Alarms>();
        auto transaction = alarms.transaction();
        for (int i = 0; i < kAlarms; ++i) {
            if (alarms.primeRecord() != store::Status::Ok)
                std::abort();
            Alarms& alarm = alarms.record();
            alarm.NextZozodDate = 46000 + i / 50;
            alarm.AtTime = 1 + (i % 1440) * 6000;
            alarm.FromDate = 46000;
            alarm.ActionDesc = "Display Message";
            alarm.RecurrenceDesc = "Daily";
            alarm.Note = i == kAlarms - 1 ? "the needle" : "Water the plants on the balcony";
            alarm.Parameters = "/usr/bin/true";
            alarm.FgDone = i % 7 == 0 || i == kAlarms - 1 ? 1 : 0; // the needle is the very last row
            if (alarms.change() != store::Status::Ok)
                std::abort();
        }
        if (transaction.commit() != store::Status::Ok)
            std::abort();
        return made;
    }();
    return *folder;
}

const AlarmFormProcedure kNoForm = [](fw::Request, Alarms&, AlarmCopy) { return fw::Response::Cancelled; };

rt::DriverWindow openList(rt::TestDriver& driver) {
    auto list = driver.launch([] { BrowseAlarms(kNoForm); });
    driver.waitIdle(list.thread());
    return list;
}

void closeList(rt::TestDriver& driver, rt::DriverWindow& list) {
    list.press("?CLOSEBUTTON");
    list.waitClosed();
    driver.waitEnded(list.thread());
}

void OpenAlarmList(benchmark::State& state) {
    (void)alarmFolder();
    rt::TestDriver driver;
    for (auto _ : state) {
        auto list = openList(driver);
        state.PauseTiming();
        if (list.rows("?BROWSE:1").empty())
            state.SkipWithError("the list shows no rows");
        closeList(driver, list);
        state.ResumeTiming();
    }
}
BENCHMARK(OpenAlarmList)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();

void PageDown(benchmark::State& state) {
    (void)alarmFolder();
    rt::TestDriver driver;
    auto list = openList(driver);
    list.focusOn("?BROWSE:1");
    for (auto _ : state) {
        list.pressKey("PgDown");
        driver.waitIdle(list.thread());
    }
    closeList(driver, list);
}
BENCHMARK(PageDown)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();

void SearchEveryRow(benchmark::State& state) {
    (void)alarmFolder();
    rt::TestDriver driver;
    auto list = openList(driver);
    list.press("?FINDALARMBUT");
    auto search = driver.window("BuscadorF3");
    search.type("?BRW1:PRC:PAL", "needle");
    for (auto _ : state) {
        state.PauseTiming();
        list.focusOn("?BROWSE:1");
        list.pressKey("Home");
        driver.waitAllIdle();
        state.ResumeTiming();
        search.press("?F3BOT_SIGUIENTE");
        driver.waitAllIdle();
    }
    closeList(driver, list);
}
BENCHMARK(SearchEveryRow)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();

} // namespace
