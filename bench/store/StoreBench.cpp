// The engine's look-up of the next alarm among many, the alarm list's read of the fields it shows, on one
// connection and in parts, and the alarm log's bulk writes and newest-first reads.
#include "data/Alarms.h"
#include "data/RecTypes.h"
#include "data/ThreadFileObjects.h"
#include "data/ZozodLog.h"
#include "platform/framework/ProgramEnvironment.h"
#include "tests/support/TempDataFolder.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <mutex>

namespace {

constexpr int kAlarms = 100000;
constexpr int kLogEntries = 100000;

// One data folder with the recurrence types for the whole run; each benchmark writes files of its own.
void useDataFolder() {
    static const auto folder = std::make_unique<testing_support::TempDataFolder>();
    static const bool ready = [] {
        // Kept to the end of the run: the thread's file objects go before any static would.
        new fw::ProgramEnvironment({.data = folder->path(), .windowState = folder->path()},
                                   kThreadFileObjects);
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
        alarms.record().FromDate = 45000;
        alarms.record().ActionDesc = "Display Message";
        alarms.record().RecurrenceDesc = "Daily";
        alarms.record().Note = "Water the plants on the balcony";
        alarms.record().Parameters = "/usr/bin/true";
        if (alarms.insert() != store::Status::Ok)
            std::abort();
    }
    (void)transaction.commit();
}

void useAlarms() {
    useDataFolder();
    static const bool filled = (fillAlarms(), true);
    (void)filled;
}

void FirstNotDoneAlarm(benchmark::State& state) {
    useAlarms();
    auto& alarms = Access<Alarms>();
    for (auto _ : state) {
        (void)alarms.setOrder(Alarms::KEYNextZozodDateTime);
        if (alarms.next() != store::Status::Ok)
            std::abort();
        benchmark::DoNotOptimize(alarms.record().ZozodNo);
    }
}
BENCHMARK(FirstNotDoneAlarm)->Unit(benchmark::kMicrosecond);

// What the alarm list reads to open: the fields it shows, of the alarms that have a next date, in the order
// of their next date and time. The alarms' next dates are scattered over the order they were added in, so
// the read in key order goes from one place of the file to another, as in a list of alarms added over years.
const store::FieldRead kAlarmList{
    .key = Alarms::KEYNextZozodDateTime,
    .fields = {"ALM:ZozodNo", "ALM:ActionDesc", "ALM:NextZozodDate", "ALM:FromDate", "ALM:ToDate",
               "ALM:RecurrenceDesc", "ALM:Note", "ALM:Parameters", "ALM:CommandLine", "ALM:WorkDirectory",
               "ALM:SoundFile", "ALM:AtTime"},
    .conditions = {{"ALM:NextZozodDate", store::Comparison::NotEqual, std::int64_t{0}}}};

// Each record's values of the fields read, copied out as a list keeps them.
struct ListedRow {
    std::int64_t position;
    std::vector<store::Value> values;
};

std::vector<std::size_t> listedColumns() {
    const store::Layout& layout = Access<Alarms>().layout();
    std::vector<std::size_t> columns;
    for (const std::string& field : kAlarmList.fields)
        columns.push_back(static_cast<std::size_t>(layout.fields()[layout.findField(field)].firstColumn));
    return columns;
}

ListedRow listed(std::int64_t position, const std::vector<store::Value>& values,
                 const std::vector<std::size_t>& columns) {
    ListedRow row{position, {}};
    row.values.reserve(columns.size());
    for (const std::size_t column : columns)
        row.values.push_back(values[column]);
    return row;
}

void ReadAlarmListOnOneConnection(benchmark::State& state) {
    useAlarms();
    const std::vector<std::size_t> columns = listedColumns();
    for (auto _ : state) {
        std::vector<ListedRow> rows;
        if (Access<Alarms>().readFieldValues(
                kAlarmList, [&](std::int64_t position, const std::vector<store::Value>& values) {
                    rows.push_back(listed(position, values, columns));
                }) != store::Status::Ok)
            std::abort();
        benchmark::DoNotOptimize(rows.size());
        // A list keeps what it read: letting go of it is no part of opening.
        state.PauseTiming();
        rows = {};
        state.ResumeTiming();
    }
}
BENCHMARK(ReadAlarmListOnOneConnection)->Unit(benchmark::kMillisecond)->UseRealTime();

class ListedParts final : public store::FieldValueParts {
public:
    explicit ListedParts(std::vector<std::size_t> columns) : columns_(std::move(columns)) {}
    void start(int parts) override { parts_.assign(static_cast<std::size_t>(parts), {}); }
    void take(int part, std::int64_t position, const std::vector<store::Value>& values) override {
        parts_[static_cast<std::size_t>(part)].push_back(listed(position, values, columns_));
    }
    std::size_t size() const {
        std::size_t rows = 0;
        for (const auto& part : parts_)
            rows += part.size();
        return rows;
    }

private:
    std::vector<std::size_t> columns_;
    std::vector<std::vector<ListedRow>> parts_;
};

void ReadAlarmListInParts(benchmark::State& state) {
    useAlarms();
    for (auto _ : state) {
        auto parts = std::make_unique<ListedParts>(listedColumns());
        std::vector<std::int64_t> order;
        if (Access<Alarms>().readFieldValuesInParts(kAlarmList, *parts, order) != store::Status::Ok)
            std::abort();
        benchmark::DoNotOptimize(parts->size() + order.size());
        state.PauseTiming();
        parts.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(ReadAlarmListInParts)->Unit(benchmark::kMillisecond)->UseRealTime();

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
