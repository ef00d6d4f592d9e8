// The program's own costs with a large data folder (100,000 alarms, 1,000,000 log entries): from the start of
// Main to its tray icon, one tick of Main's timer with nothing due, the memory the program holds while it
// waits, and how long after its second a due alarm reaches Main's executor.
#include "bench/main/ProcessCosts.h"
#include "bench/main/ServiceProgram.h"
#include "bench/support/DelayCounters.h"
#include "data/Alarms.h"
#include "data/Dictionary.h"
#include "data/ThreadFileObjects.h"
#include "data/ZozodLog.h"
#include "platform/core/Clock.h"
#include "platform/core/ProgramLog.h"
#include "platform/framework/ProgramEnvironment.h"
#include "platform/os/PowerControl.h"
#include "platform/os/ProcessStarter.h"
#include "platform/os/ShellOpener.h"
#include "platform/runtime/TimerClock.h"
#include "platform/runtime/View.h"
#include "platform/store/DataFolder.h"
#include "platform/store/ErrorSink.h"
#include "settings/Globals.h"
#include "tests/support/TempDataFolder.h"
#include "ui/main/Main.h"
#include "ui/main/RewriteRecTypes.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <ctime>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace {

using bench_main::cpuTicks;
using bench_main::statusKilobytes;

constexpr int kAlarms = 100000;
constexpr int kLogEntries = 1000000;

// Stands in for the desktop: tells when Main's tray icon is shown and answers every dialog with its default.
class TrayWatchingView final : public rt::View {
public:
    void windowOpened(const rt::WindowState& window) override { note(window); }
    void windowChanged(const rt::WindowState& window, rt::WindowProperty) override { note(window); }
    void controlChanged(const rt::WindowState&, const rt::Control&, rt::ControlProperty) override {}
    void windowClosed(const rt::WindowState&) override {}
    void showDialog(std::shared_ptr<rt::DialogCall> call) override {
        call->answer(rt::defaultAnswer(call->request()));
    }
    void clipboardChanged(const std::string&) override {}

    void waitForTray() {
        std::unique_lock lock(mutex_);
        shown_.wait(lock, [this] { return trayShown_; });
    }
    void reset() {
        std::lock_guard lock(mutex_);
        trayShown_ = false;
    }

private:
    void note(const rt::WindowState& window) {
        if (!window.tray.shown)
            return;
        std::lock_guard lock(mutex_);
        trayShown_ = true;
        shown_.notify_all();
    }
    std::mutex mutex_;
    std::condition_variable shown_;
    bool trayShown_ = false;
};

// The data folder with its alarms (none due) and log, made once for every benchmark of the run.
class LargeDataFolder {
public:
    LargeDataFolder() {
        const fw::ProgramEnvironment environment({.data = folder_.path(), .windowState = folder_.path()},
                                                 kThreadFileObjects);
        RewriteRecTypes();
        const core::DayNumber today = core::today();
        auto& alarms = Access<Alarms>();
        {
            store::Transaction transaction = alarms.transaction();
            for (int i = 0; i < kAlarms; ++i) {
                (void)alarms.primeRecord();
                Alarms& a = alarms.record();
                a.FromDate = a.NextZozodDate = today + 1 + i / 1000;
                a.AtTime = core::makeTime(9, 0);
                a.ToDate = core::makeDate(12, 31, 2099);
                a.RecurType = 3;
                a.RecurValue = 1;
                a.Note = "Alarm " + std::to_string(i);
                (void)alarms.insert();
            }
            (void)transaction.commit();
        }
        auto& log = Access<ZozodLog>();
        {
            store::Transaction transaction = log.transaction();
            for (int i = 0; i < kLogEntries; ++i) {
                (void)log.primeRecord();
                ZozodLog& entry = log.record();
                entry.LogDate = today - 1 - i / 2000;
                entry.LogTime = core::makeTime(9, 0) + i % 2000;
                entry.LogDesc = "Display Note";
                (void)log.insert();
            }
            (void)transaction.commit();
        }
    }
    const std::filesystem::path& path() const { return folder_.path(); }

private:
    testing_support::TempDataFolder folder_;
    store::ScopedRecordingErrorSink errors_;
};

LargeDataFolder& largeData() {
    static LargeDataFolder folder;
    return folder;
}

// Main running on its own runtime thread over the large data folder.
class RunningMain {
public:
    explicit RunningMain(TrayWatchingView& view) : view_(view) {
        largeData();
        *lockGlobals() = Globals{};
        previous_ = rt::attachView(std::shared_ptr<rt::View>(&view_, [](rt::View*) {}));
        thread_ = rt::start([this] { Main(services_); });
        view_.waitForTray();
    }
    // As the program body ends: Main first, then what it started (the alarm list, the check of the files).
    ~RunningMain() {
        rt::post(rt::event::CloseDown, 0, thread_);
        rt::waitForEnd(thread_, std::chrono::seconds(30));
        for (const rt::ThreadNumber thread : rt::runningThreads())
            rt::post(rt::event::CloseDown, 0, thread);
        for (const rt::ThreadNumber thread : rt::runningThreads())
            rt::waitForEnd(thread, std::chrono::seconds(30));
        rt::attachView(previous_);
        view_.reset();
    }
    rt::ThreadNumber thread() const { return thread_; }

private:
    TrayWatchingView& view_;
    std::unique_ptr<os::ProcessStarter> processes_ = os::makeSpawnProcessStarter();
    std::unique_ptr<os::ShellOpener> shell_ = os::makeDesktopShellOpener(*processes_);
    std::unique_ptr<os::PowerControl> power_ = os::makeLogindPowerControl();
    ExecutorServices executor_{.processes = *processes_,
                               .shell = *shell_,
                               .power = *power_,
                               .utilityProgram = "/nonexistent/dalmoutils",
                               .showMessage = {},
                               .openPopUpNote = {}};
    MainServices services_{.executor = executor_, .hotKeys = nullptr};
    std::shared_ptr<rt::View> previous_;
    rt::ThreadNumber thread_ = 0;
};

// What the program body sets up, over the large data folder.
struct ProgramObjects {
    fw::ProgramEnvironment environment{{.data = largeData().path(), .windowState = largeData().path()},
                                       kThreadFileObjects};
};

void BM_StartToTrayIcon(benchmark::State& state) {
    const ProgramObjects objects;
    TrayWatchingView view;
    largeData();
    // The first start of the process checks the large files as it opens them; later ones know them sound.
    std::vector<double> starts;
    for (auto _ : state) {
        const auto started = std::chrono::steady_clock::now();
        auto main = std::make_unique<RunningMain>(view);
        starts.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count());
        state.PauseTiming(); // closing down is not part of the start
        main.reset();
        state.ResumeTiming();
    }
    state.counters["first_ms"] = starts.empty() ? -1 : starts.front();
    state.counters["later_max_ms"] =
        starts.size() < 2 ? -1 : *std::max_element(starts.begin() + 1, starts.end());
}
BENCHMARK(BM_StartToTrayIcon)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();

double processCpuSeconds() {
    timespec cpu{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &cpu);
    return static_cast<double>(cpu.tv_sec) + static_cast<double>(cpu.tv_nsec) / 1e9;
}

// CPU time of the whole process for one tick of Main's timer, nothing due: what the program costs while it
// waits. The timer clock is moved by hand so every tick is one iteration.
void BM_OneTickNothingDue(benchmark::State& state) {
    const ProgramObjects objects;
    TrayWatchingView view;
    auto timers = std::make_shared<rt::ManualTimerClock>();
    const auto previousTimers = rt::installTimerClock(timers);
    {
        RunningMain main(view);
        rt::waitAllIdle(std::chrono::seconds(30));
        for (auto _ : state) {
            const double before = processCpuSeconds();
            timers->advance(100);
            rt::waitAllIdle(std::chrono::seconds(5));
            state.SetIterationTime(processCpuSeconds() - before);
        }
    }
    rt::installTimerClock(previousTimers);
}
BENCHMARK(BM_OneTickNothingDue)->Unit(benchmark::kMicrosecond)->UseManualTime()->Iterations(200);

// The memory the program holds while it waits in the tray over the large data folder: the real program, in a
// process of its own, started as the service manager starts it (no display here, so no Qt windows), sampled
// once it has used no CPU for two seconds (its start, the alarm list's load and the check of the files over).
void BM_ResidentAtIdle(benchmark::State& state) {
    const testing_support::TempDataFolder runtime;
    largeData();
    for (auto _ : state) {
        bench_main::ServiceProgram program(largeData().path(), runtime.path());
        const pid_t pid = program.pid();
        const auto started = std::chrono::steady_clock::now();
        long peak = 0;
        long lastTicks = -1;
        auto quietSince = started;
        for (auto now = started; now - started < std::chrono::seconds(60);
             now = std::chrono::steady_clock::now()) {
            peak = std::max(peak, statusKilobytes(pid, "VmRSS"));
            if (const long ticks = cpuTicks(pid); ticks != lastTicks) {
                lastTicks = ticks;
                quietSince = now;
            } else if (now - quietSince >= std::chrono::seconds(2)) {
                break;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        state.counters["idle_after_s"] =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
        state.counters["idle_MB"] = static_cast<double>(statusKilobytes(pid, "VmRSS")) / 1024.0;
        state.counters["idle_anon_MB"] = static_cast<double>(statusKilobytes(pid, "RssAnon")) / 1024.0;
        state.counters["idle_file_MB"] = static_cast<double>(statusKilobytes(pid, "RssFile")) / 1024.0;
        state.counters["peak_MB"] = static_cast<double>(peak) / 1024.0;
        state.counters["ended_cleanly"] = program.stop() ? 1 : 0;
    }
}
BENCHMARK(BM_ResidentAtIdle)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();

// Alarms due one a second on the real clocks (as many as the argument says); the delay is from the start of
// the alarm's second to the time of its log entry, which the executor writes as it starts, summed up as in
// bench/support/DelayCounters.h; each due alarm costs two commits to disk, so a busy disk shows here.
void BM_DueSecondToExecutor(benchmark::State& state) {
    const ProgramObjects objects;
    TrayWatchingView view;
    const int kDue = static_cast<int>(state.range(0));
    const auto quiet = core::installLogSink([](std::string_view) {}); // the pop-up notes' lines
    for (auto _ : state) {
        // Written in one commit, the first due a few seconds after Main has started.
        const core::DateTime start = core::now();
        const core::DateTime first = core::addHundredths(
            {start.date, start.time - (start.time - 1) % core::kHundredthsPerSecond}, 500);
        std::map<std::int32_t, core::DateTime> dueAt;
        auto& alarms = Access<Alarms>();
        {
            store::Transaction transaction = alarms.transaction();
            for (int i = 0; i < kDue; ++i) {
                (void)alarms.primeRecord();
                Alarms& a = alarms.record();
                const core::DateTime at = core::addHundredths(first, i * core::kHundredthsPerSecond);
                a.FromDate = a.NextZozodDate = at.date;
                a.AtTime = at.time;
                a.ToDate = core::makeDate(12, 31, 2099);
                (void)alarms.insert();
                dueAt[a.ZozodNo] = at;
            }
            (void)transaction.commit();
        }
        {
            RunningMain main(view);
            std::this_thread::sleep_for(std::chrono::seconds(kDue + 6));
        }
        std::vector<double> delays;
        auto& log = Access<ZozodLog>();
        (void)log.setOrder(ZozodLog::KEYLogDateLogTime);
        while (log.next() == store::Status::Ok && log.record().LogDate >= first.date) {
            const auto found = dueAt.find(log.record().ZozodNo);
            // An earlier repetition's entry may carry a number used again since.
            const std::int64_t loggedAt =
                std::int64_t{log.record().LogDate} * core::kHundredthsPerDay + log.record().LogTime;
            if (found == dueAt.end() ||
                loggedAt < std::int64_t{first.date} * core::kHundredthsPerDay + first.time)
                continue;
            const core::DateTime due = found->second;
            delays.push_back(static_cast<double>((log.record().LogDate - due.date) * core::kHundredthsPerDay +
                                                 (log.record().LogTime - due.time)) *
                             10.0);
        }
        for (const auto& [zozodNo, at] : dueAt) {
            alarms.record().ZozodNo = zozodNo;
            if (alarms.fetch(Alarms::KeyZozodNo) == store::Status::Ok)
                (void)alarms.deleteRecord();
        }
        state.counters["fired"] = static_cast<double>(delays.size());
        bench_support::countDelays(state, std::move(delays));
    }
    core::installLogSink(quiet);
}
BENCHMARK(BM_DueSecondToExecutor)->Arg(100)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();

} // namespace
