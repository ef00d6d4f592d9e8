// The real program waiting in the tray with nothing due, on a private desktop with a tray area, over an
// empty data folder and over one of 10,000 alarms: how often its threads wake (a thread that waited and was
// woken; being pushed off the CPU by other load is counted apart) and how much CPU it uses, beside what a
// thread that only wakes once a second uses on the same machine at the same time.
#include "bench/main/ProcessCosts.h"
#include "bench/main/ServiceProgram.h"
#include "bench/support/BenchFiles.h"
#include "bench/support/BenchRecords.h"
#include "platform/core/Clock.h"
#include "settings/LoadSettings.h"
#include "settings/SettingsFile.h"
#include "settings/SettingsKeys.h"
#include "tests/desktop/ChildProcess.h"
#include "tests/desktop/PrivateDesktop.h"
#include "tests/support/TempDataFolder.h"

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <atomic>
#include <chrono>
#include <map>
#include <stop_token>
#include <thread>

namespace {

using namespace std::chrono_literals;

constexpr auto kMeasured = 60s;
constexpr auto kQuietBefore = 3s;
constexpr auto kStartPatience = 60s;

// Waits until the program has used no CPU for `quiet`: its start, the alarm list's load and the check of the
// files are over. False when it has ended or never came to rest.
bool waitUntilQuiet(pid_t pid, std::chrono::seconds quiet) {
    const auto started = std::chrono::steady_clock::now();
    long long lastCpu = -1;
    auto quietSince = started;
    for (auto now = started; now - started < kStartPatience; now = std::chrono::steady_clock::now()) {
        const auto threads = bench_main::threadCosts(pid);
        if (threads.empty())
            return false;
        long long cpu = 0;
        for (const auto& [thread, costs] : threads)
            cpu += costs.cpuNanoseconds;
        // A tick a second costs well under a millisecond; more than that is the start still working.
        if (lastCpu < 0 || cpu - lastCpu > 2'000'000)
            quietSince = now;
        else if (now - quietSince >= quiet)
            return true;
        lastCpu = cpu;
        std::this_thread::sleep_for(500ms);
    }
    return false;
}

// A thread that does nothing but wake once a second, measured beside the program: what the one wake-up a
// second the program must make costs on this machine, whatever is done once awake.
class OnceASecond {
public:
    OnceASecond()
        : thread_([this](const std::stop_token& stop) {
              id_ = gettid();
              while (!stop.stop_requested())
                  std::this_thread::sleep_for(1s);
          }) {}

    // The thread's costs so far, as the program's threads are read.
    std::map<pid_t, bench_main::ThreadCosts> costs() const {
        while (id_ == 0)
            std::this_thread::yield();
        std::map<pid_t, bench_main::ThreadCosts> threads = bench_main::threadCosts(getpid());
        std::erase_if(threads, [this](const auto& thread) { return thread.first != id_; });
        return threads;
    }

private:
    std::atomic<pid_t> id_ = 0;
    std::jthread thread_;
};

void BM_IdleInTheTray(benchmark::State& state) {
    const int alarms = static_cast<int>(state.range(0));
    desktop_test::PrivateDesktop desktop({.windowManager = true, .trayArea = true});
    if (!desktop.ready()) {
        state.SkipWithError(desktop.failure().c_str());
        return;
    }
    const bench_support::BenchFiles files;
    const core::DayNumber tomorrow = core::today() + 1;
    bench_support::addAlarms(alarms, [tomorrow](int i, Alarms& alarm) {
        alarm.FromDate = alarm.NextZozodDate = tomorrow + i / 1000;
        alarm.AtTime = core::makeTime(9, 0);
        alarm.ToDate = core::makeDate(12, 31, 2099);
        alarm.RecurType = 3;
        alarm.RecurValue = 1;
    });
    const SettingsFile settings(files.path());
    WriteFirstRunSettings(settings);
    settings.write(IntroScreenSection::Shown, 1);
    const testing_support::TempDataFolder runtime;
    for (auto _ : state) {
        desktop_test::ProgramCall call = desktop.call({bench_main::benchedProgram()}, files.path());
        call.environment.push_back("XDG_RUNTIME_DIR=" + runtime.path().string());
        call.environment.push_back("SDL_AUDIODRIVER=dummy");
        desktop_test::ChildProcess program(call);
        if (!program.started() || !waitUntilQuiet(program.pid(), kQuietBefore)) {
            state.SkipWithError("the program did not come to rest");
            return;
        }
        OnceASecond floor;
        const auto before = bench_main::threadCosts(program.pid());
        const auto floorBefore = floor.costs();
        const auto from = std::chrono::steady_clock::now();
        std::this_thread::sleep_for(kMeasured);
        const auto after = bench_main::threadCosts(program.pid());
        const auto floorAfter = floor.costs();
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - from).count();
        const bench_main::CostsBetween costs = bench_main::costsBetween(before, after);
        const bench_main::CostsBetween floorCosts = bench_main::costsBetween(floorBefore, floorAfter);
        state.counters["floor_cpu_ms_per_min"] = floorCosts.cpuMilliseconds * 60.0 / seconds;
        state.counters["wakeups_per_s"] = costs.wakeUps / seconds;
        state.counters["preempted_per_s"] = costs.preemptions / seconds;
        state.counters["cpu_ms_per_min"] = costs.cpuMilliseconds * 60.0 / seconds;
        state.counters["threads"] = static_cast<double>(after.size());
        state.SetLabel(costs.busiest);
        state.counters["ended_cleanly"] = program.end() == 0 ? 1 : 0;
    }
}
BENCHMARK(BM_IdleInTheTray)
    ->ArgName("alarms")
    ->Arg(0)
    ->Arg(10000)
    ->Unit(benchmark::kSecond)
    ->Iterations(1)
    ->UseRealTime();

} // namespace
