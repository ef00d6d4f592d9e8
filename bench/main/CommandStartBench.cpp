// How long after its second a "Run Program" alarm's command starts, measured from outside: the real program
// (started as the service manager starts it) fires alarms one a second whose command is `date +%s.%N`, which
// prints the wall-clock time it started at into the program's output.
#include "bench/main/ServiceProgram.h"
#include "bench/support/BenchFiles.h"
#include "bench/support/BenchRecords.h"
#include "bench/support/DelayCounters.h"
#include "engine/ZozodActions.h"
#include "platform/core/Clock.h"
#include "settings/LoadSettings.h"
#include "settings/SettingsFile.h"
#include "settings/SettingsKeys.h"
#include "tests/support/TempDataFolder.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

namespace {

// The first alarm is due this long after the program starts: its start is over by then.
constexpr core::TimeValue kFirstAfter = 500;

void BM_CommandStartAfterItsSecond(benchmark::State& state) {
    const int due = static_cast<int>(state.range(0));
    const bench_support::BenchFiles files;
    const SettingsFile settings(files.path());
    WriteFirstRunSettings(settings);
    settings.write(IntroScreenSection::Shown, 1);
    const testing_support::TempDataFolder runtime;
    const std::filesystem::path output = runtime.path() / "started.txt";
    for (auto _ : state) {
        const core::DateTime now = core::now();
        const core::DateTime first = core::addHundredths(
            {now.date, now.time - (now.time - 1) % core::kHundredthsPerSecond}, kFirstAfter);
        bench_support::addAlarms(due, [first](int i, Alarms& alarm) {
            const core::DateTime at = core::addHundredths(first, i * core::kHundredthsPerSecond);
            alarm.FromDate = alarm.NextZozodDate = at.date;
            alarm.AtTime = at.time;
            alarm.ToDate = core::makeDate(12, 31, 2099);
            alarm.Action = static_cast<std::uint8_t>(ZozodAction::RunProgram);
            alarm.Parameters = "date";
            alarm.CommandLine = "+%s.%N";
        });
        {
            bench_main::ServiceProgram program(files.path(), runtime.path(), output);
            std::this_thread::sleep_for(
                std::chrono::seconds(due + kFirstAfter / core::kHundredthsPerSecond + 2));
            state.counters["ended_cleanly"] = program.stop() ? 1 : 0;
        }
        // Every alarm is due on a whole second and starts its command well within it.
        std::vector<double> delays;
        std::ifstream started(output);
        for (std::string line; std::getline(started, line);) {
            if (line.empty() || line.find_first_not_of("0123456789.") != std::string::npos)
                continue;
            const double at = std::stod(line);
            delays.push_back((at - std::floor(at)) * 1000.0);
        }
        state.counters["started"] = static_cast<double>(delays.size());
        bench_support::countDelays(state, std::move(delays));
    }
}
BENCHMARK(BM_CommandStartAfterItsSecond)->Arg(100)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();

} // namespace
