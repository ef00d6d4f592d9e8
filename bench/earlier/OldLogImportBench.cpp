// Taking over a 100,000-entry alarm log of an earlier version (4.0): from opening the old file to the last
// entry stored, in steps of 5,000 entries (one transaction each, as the progress window's steps grow to).
// The goal is under 3 seconds.
#include "data/Alarms.h"
#include "data/PreviousVersionLogs.h"
#include "data/RecTypes.h"
#include "data/ThreadFileObjects.h"
#include "data/ZozodLog.h"
#include "exchange/earlier/OldLogImport.h"
#include "platform/framework/ProgramEnvironment.h"
#include "platform/store/KeyedFile.h"
#include "tests/support/TempDataFolder.h"

#include <benchmark/benchmark.h>

#include <cstdlib>

namespace {

constexpr int kLogEntries = 100000;
// With 100000 entries dealt out in turn, each old alarm gets 200 of them.
constexpr int kOldAlarms = 500;
constexpr core::DayNumber kFirstDay = 80000;

void writeOldLog(const std::filesystem::path& path) {
    const auto& layout = V4ZozodLog::layout();
    store::KeyedFile file(layout, layout.label());
    // One transaction around all the inserts spares a commit per entry; it is committed before the
    // import opens the file.
    if (file.open(path, store::OpenMode::Shared) != store::Status::Ok ||
        file.connection().exec("BEGIN") != 0)
        std::abort();
    V4ZozodLog entry;
    entry.Note = "Remember to water the plants on the balcony";
    entry.LogDesc = "Zozod Activated";
    entry.Action = 7;
    // Entry 0 belongs to alarm 1 on day 80000 at time 1, entry 99999 to alarm 500 on day 80999 at
    // time 594001. A hundred entries share a day, their times 6000 apart.
    for (int i = 0; i < kLogEntries; ++i) {
        entry.ZozodNo = 1 + i % kOldAlarms;
        entry.LogDate = kFirstDay + i / 100;
        entry.LogTime = 1 + (i % 100) * 6000;
        store::Row row;
        layout.toValues(entry, row.values);
        int clash = -1;
        if (file.table().insert(row, clash) != store::Status::Ok)
            std::abort();
    }
    if (file.connection().exec("COMMIT") != 0)
        std::abort();
}

void importedAlarms() {
    for (std::uint16_t code = 0; code <= 15; ++code) {
        Access<RecTypes>().record() = RecTypes{code, "type"};
        (void)Access<RecTypes>().insert();
    }
    auto& alarms = Access<Alarms>();
    for (int old = 1; old <= kOldAlarms; ++old) {
        if (alarms.primeRecord() != store::Status::Ok)
            std::abort();
        // The numbers 1 to 500 are the ones the old entries carry in ZozodNo, so every entry has
        // an alarm marked with its old number.
        alarms.record().ImportedZozodNo = old;
        alarms.record().NextZozodDate = kFirstDay;
        if (alarms.change() != store::Status::Ok)
            std::abort();
    }
}

void ImportOldLog(benchmark::State& state) {
    testing_support::TempDataFolder folder;
    const fw::ProgramEnvironment environment({.data = folder.path(), .windowState = folder.path()},
                                             kThreadFileObjects);
    const std::filesystem::path oldLog = folder.file("alarmlog.tps");
    writeOldLog(oldLog);
    importedAlarms();
    std::uint32_t imported = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // On a case-sensitive file system this is not alarmlog.tps, so the old log stays for the
        // next pass. Removing and closing are not timed.
        std::filesystem::remove(folder.file("ALARMLOG.tps"));
        Access<ZozodLog>().close();
        state.ResumeTiming();
        // The last argument is 80000 + 100000 = 180000, well past the last day written, 80999.
        OldFilesOpened opened = OpenOldLogImport(4, oldLog, 1, kFirstDay + kLogEntries);
        if (!opened.import)
            std::abort();
        while (opened.import->step(5000)) {
        }
        opened.import->finish();
        imported = opened.import->imported();
    }
    // This is the count of the last pass; if entries were left out, the run aborts rather than
    // report a time for less work.
    if (imported != kLogEntries)
        std::abort();
    state.counters["entries"] = imported;
}

} // namespace

BENCHMARK(ImportOldLog)->Unit(benchmark::kMillisecond)->Iterations(3);
