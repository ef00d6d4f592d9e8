// The alarm-log report of a 300,000-entry log as the user runs it: from its start, through its progress
// window, until the preview shows its first page; and the process's peak memory over that run. The preview is
// left after each run (untimed).
#include "bench/support/BenchFiles.h"
#include "bench/support/BenchRecords.h"
#include "platform/runtime/testing/TestDriver.h"
#include "reports/PrintLog.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <string>

namespace {

constexpr int kLogEntries = 300000;
constexpr core::DayNumber kFirstDay = 80000;

// A line of /proc/self/status in kB ("VmHWM", "VmRSS").
long statusKilobytes(const std::string& field) {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind(field + ":", 0) == 0)
            return std::stol(line.substr(field.size() + 1));
    return 0;
}

// Lowers the process's peak resident size to what it holds now, so the next peak is the run's own.
void resetPeakResident() {
    std::ofstream("/proc/self/clear_refs") << "5";
}

void addLog() {
    bench_support::addLog(kLogEntries, kFirstDay, [](int i, ZozodLog& entry) {
        entry.Note = "Remember to water the plants on the balcony";
        entry.Action = static_cast<std::uint8_t>(i % 13);
    });
}

rt::ThreadNumber startReport(rt::TestDriver& driver) {
    const auto thread =
        driver.start(PrintLog, std::to_string(kFirstDay), std::to_string(kFirstDay + kLogEntries));
    driver.window("Progress...");
    // A batch of entries a tick; the ticks after the last one go to nothing.
    for (int tick = 0; tick < kLogEntries && !driver.isOpen("Report Preview"); ++tick)
        driver.advanceTime(10);
    return thread;
}

void leave(rt::TestDriver& driver, rt::DriverWindow& preview, rt::ThreadNumber thread) {
    preview.press("?EXIT");
    if (!driver.waitEnded(thread))
        std::abort();
}

void PrintLogToPreview(benchmark::State& state) {
    const bench_support::BenchFiles files;
    addLog();
    rt::TestDriver driver({.timeout = std::chrono::minutes(2)});
    long startKilobytes = 0;
    long peakKilobytes = 0;
    std::string pageCount;
    for (auto _ : state) {
        state.PauseTiming();
        resetPeakResident();
        startKilobytes = statusKilobytes("VmRSS");
        state.ResumeTiming();
        const auto thread = startReport(driver);
        auto preview = driver.window("Report Preview");
        state.PauseTiming();
        peakKilobytes = statusKilobytes("VmHWM");
        pageCount = preview.text("?PAGECOUNT");
        leave(driver, preview, thread);
        state.ResumeTiming();
    }
    state.counters["pages"] = std::stod(pageCount.substr(pageCount.find(' ') + 1));
    state.counters["start_MB"] = static_cast<double>(startKilobytes) / 1024.0;
    state.counters["peak_MB"] = static_cast<double>(peakKilobytes) / 1024.0;
}
BENCHMARK(PrintLogToPreview)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();

// The argument is the output's row in the selector: 1 XML, 2 text, 3 PDF. (HTML is left out: every one of its
// page files lists every page, so a report of thousands of pages makes a folder of gigabytes.)
void PrintLogPreviewSavedAs(benchmark::State& state) {
    const bench_support::BenchFiles files;
    addLog();
    rt::TestDriver driver({.timeout = std::chrono::minutes(2)});
    const auto thread = startReport(driver);
    auto preview = driver.window("Report Preview");
    long startKilobytes = 0;
    long peakKilobytes = 0;
    for (auto _ : state) {
        state.PauseTiming();
        preview.press("?SAVEAS");
        auto selector = driver.window("Select an Output");
        selector.chooseRow("?OUTPUTS", static_cast<int>(state.range(0)));
        driver.answerNext(rt::FileAnswer{{files.file("saved").string()}});
        resetPeakResident();
        startKilobytes = statusKilobytes("VmRSS");
        state.ResumeTiming();
        selector.press("?OK");
        state.PauseTiming();
        peakKilobytes = statusKilobytes("VmHWM");
        state.ResumeTiming();
    }
    leave(driver, preview, thread);
    state.counters["start_MB"] = static_cast<double>(startKilobytes) / 1024.0;
    state.counters["peak_MB"] = static_cast<double>(peakKilobytes) / 1024.0;
}
BENCHMARK(PrintLogPreviewSavedAs)
    ->Arg(1)
    ->Arg(2)
    ->Arg(3)
    ->Unit(benchmark::kSecond)
    ->Iterations(1)
    ->UseRealTime();

} // namespace
