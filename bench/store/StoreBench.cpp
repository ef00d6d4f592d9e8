// The engine's look-up of the next alarm among many, and the alarm log's bulk writes and newest-first reads.
#include "data/Alarms.h"
#include "data/RecTypes.h"
#include "data/ThreadFileObjects.h"
#include "data/ZozodLog.h"
#include "platform/framework/ProgramEnvironment.h"
#include "tests/support/TempDataFolder.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

constexpr int kAlarms = 100000;
constexpr int kLogEntries = 100000;

// One data folder with the recurrence types for the whole run; each benchmark writes files of its own.
void useDataFolder() {
    static const auto folder = std::make_unique<testing_support::TempDataFolder>();
    static const bool ready = [] {
        // Kept to the end of the run: the thread's file objects go before any static would.
        new fw::ProgramEnvironment({.data = folder->path(), .windowState = folder->path()}, kThreadFileObjects);
        for (std::uint16_t code = 0; code <= 15; ++code) {
            Access<RecTypes>().record() = RecTypes{code, "type"};
            (void)Access<RecTypes>().insert();
        }
        return true;
    }();
    (void)ready;
}

void addLogEntries(int count) {
    auto& log = Access<ZozodLog>();
    auto transaction = log.transaction();
    for (int i = 0; i < count; ++i) {
        (void)log.primeRecord();
        log.record().ZozodNo = i % 500;
        log.record().LogDate = 40000 + i / 100;
        log.record().LogTime = 1 + (i % 100) * 6000;
        log.record().LogDesc = "Zozod fired";
        if (log.insert() != store::Status::Ok)
            std::abort();
    }
    (void)transaction.commit();
}

void fillAlarms() {
    auto& alarms = Access<Alarms>();
    auto transaction = alarms.transaction();
    for (int i = 0; i < kAlarms; ++i) {
        (void)alarms.primeRecord();
        alarms.record().FgDone = i % 3 == 0 ? 1 : 0;
        alarms.record().NextZozodDate = 45000 + (i * 7919) % 3650;
        alarms.record().AtTime = static_cast<std::int32_t>(1 + (std::int64_t{i} * 104729) % 8640000);
        if (alarms.insert() != store::Status::Ok)
            std::abort();
    }
    (void)transaction.commit();
}

void FirstNotDoneAlarm(benchmark::State& state) {
    useDataFolder();
    static const bool filled = (fillAlarms(), true);
    (void)filled;
    auto& alarms = Access<Alarms>();
    for (auto _ : state) {
        (void)alarms.setOrder(Alarms::KEYNextZozodDateTime);
        if (alarms.next() != store::Status::Ok)
            std::abort();
        benchmark::DoNotOptimize(alarms.record().ZozodNo);
    }
}
BENCHMARK(FirstNotDoneAlarm)->Unit(benchmark::kMicrosecond);

void AddLogEntriesInOneTransaction(benchmark::State& state) {
    useDataFolder();
    for (auto _ : state)
        addLogEntries(kLogEntries);
}
BENCHMARK(AddLogEntriesInOneTransaction)->Unit(benchmark::kMillisecond)->Iterations(1);

void ReadLogNewestFirst(benchmark::State& state) {
    useDataFolder();
    auto& log = Access<ZozodLog>();
    for (auto _ : state) {
        int count = 0;
        (void)log.setOrder(ZozodLog::KEYLogDateLogTime);
        while (log.next() == store::Status::Ok)
            ++count;
        benchmark::DoNotOptimize(count);
    }
}
BENCHMARK(ReadLogNewestFirst)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
