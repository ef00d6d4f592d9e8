// The real program started as the user's service manager starts it, with no display: it fires an alarm
// written into its data folder before the start, and closes down cleanly when the manager stops it; on a
// full disk it still fires, says so once, and logs the alarm once there is room.
#include "data/Alarms.h"
#include "data/ThreadFileObjects.h"
#include "platform/framework/ProgramEnvironment.h"
#include "tests/support/AlarmDueSoon.h"
#include "tests/support/LoggedTexts.h"
#include "tests/support/SmallDisk.h"
#include "tests/support/TempDataFolder.h"
#include "ui/main/RewriteRecTypes.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <optional>
#include <thread>

namespace {

// The program, started the way systemd starts a unit's main process; ended by its pid.
class ServiceProcess {
public:
    // Without a runtime folder, the lock's folder is looked for in the temporary folder `temporary`.
    ServiceProcess(const std::filesystem::path& dataFolder, const std::filesystem::path& runtimeFolder,
                   const std::filesystem::path& output, const std::filesystem::path& temporary = {}) {
        pid_ = ::fork();
        if (pid_ != 0)
            return;
        ::chdir(dataFolder.c_str());
        ::setenv("SYSTEMD_EXEC_PID", std::to_string(::getpid()).c_str(), 1);
        if (runtimeFolder.empty())
            ::unsetenv("XDG_RUNTIME_DIR");
        else
            ::setenv("XDG_RUNTIME_DIR", runtimeFolder.c_str(), 1);
        if (!temporary.empty())
            ::setenv("TMPDIR", temporary.c_str(), 1);
        ::setenv("SDL_AUDIODRIVER", "dummy", 1);
        ::unsetenv("DISPLAY");
        ::unsetenv("WAYLAND_DISPLAY");
        const int log = ::open(output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        ::dup2(log, STDERR_FILENO);
        ::execl(BELLTIDE_PROGRAM, BELLTIDE_PROGRAM, static_cast<char*>(nullptr));
        ::_exit(127);
    }
    ~ServiceProcess() {
        if (pid_ > 0 && !ended_) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
        }
    }
    void stop() const { ::kill(pid_, SIGTERM); }
    // The exit status once it has ended; nothing when it still runs after the timeout.
    std::optional<int> waitEnded(std::chrono::seconds timeout) {
        const auto until = std::chrono::steady_clock::now() + timeout;
        int status = 0;
        while (std::chrono::steady_clock::now() < until) {
            if (::waitpid(pid_, &status, WNOHANG) == pid_) {
                ended_ = true;
                return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        return std::nullopt;
    }

private:
    pid_t pid_ = -1;
    bool ended_ = false;
};

TEST(ServiceMode, WithoutADisplayAnAlarmFiresAndAStopClosesTheProgramDown) {
    const testing_support::TempDataFolder data;
    const testing_support::TempDataFolder runtime;
    const fw::ProgramEnvironment environment({.data = data.path(), .windowState = data.path()},
                                             kThreadFileObjects);
    RewriteRecTypes();
    const std::int32_t zozodNo =
        testing_support::addAlarmDueIn(3, [](Alarms& alarm) { alarm.Note = "Feed the cat"; });
    ASSERT_NE(zozodNo, 0);

    ServiceProcess service(data.path(), runtime.path(), runtime.file("stderr.log"));
    for (int i = 0; i < 100 && testing_support::loggedTexts(zozodNo).empty(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_EQ(testing_support::loggedTexts(zozodNo), (std::vector<std::string>{"Display Note"}));

    service.stop();
    EXPECT_EQ(service.waitEnded(std::chrono::seconds(10)), 0);
    const std::string output = runtime.read("stderr.log");
    EXPECT_NE(output.find("Pop-up note of alarm " + std::to_string(zozodNo) + ": Feed the cat"),
              std::string::npos)
        << output;
    EXPECT_NE(data.read("dalmowin.ini").find("[Main]"), std::string::npos)
        << "the window-state file was saved";
}

// Without a lock no other copy could be kept out, and both would fire every alarm: the program does not start.
TEST(ServiceMode, WithNoFolderForItsLockTheProgramSaysSoAndDoesNotStart) {
    const testing_support::TempDataFolder data;
    const testing_support::TempDataFolder output;
    output.write("not-a-folder", "");
    ServiceProcess service(data.path(), {}, output.file("stderr.log"), output.file("not-a-folder"));
    EXPECT_EQ(service.waitEnded(std::chrono::seconds(10)), 1);
    const std::string said = output.read("stderr.log");
    EXPECT_NE(said.find("cannot make sure that only one copy runs"), std::string::npos) << said;
    EXPECT_NE(said.find("XDG_RUNTIME_DIR"), std::string::npos) << said;
    EXPECT_TRUE(std::filesystem::is_empty(data.path())) << "no data file was touched";
}

// Waits up to ten seconds for the condition.
bool waitFor(const std::function<bool()>& condition) {
    for (int i = 0; i < 200; ++i) {
        if (condition())
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return condition();
}

long linesWith(const std::string& output, const std::string& text) {
    long count = 0;
    for (std::size_t at = output.find(text); at != std::string::npos; at = output.find(text, at + 1))
        ++count;
    return count;
}

TEST(ServiceMode, OnAFullDiskADueAlarmFiresOnceWithOneLogLineAndIsLoggedOnceThereIsRoom) {
    testing_support::SmallDisk disk(2 * 1024 * 1024);
    if (!disk.isTmpfs())
        GTEST_SKIP() << "needs a small tmpfs to fill, and this process may not mount one";
    const testing_support::TempDataFolder runtime;
    const fw::ProgramEnvironment environment({.data = disk.path(), .windowState = disk.path()},
                                             kThreadFileObjects);
    RewriteRecTypes();
    const std::int32_t first = testing_support::addAlarmDueIn(3);
    const std::int32_t second = testing_support::addAlarmDueIn(8);
    ASSERT_NE(second, 0);

    ServiceProcess service(disk.path(), runtime.path(), runtime.file("stderr.log"));
    // Once the first alarm is logged, the program has made every file it keeps; then the disk fills up.
    ASSERT_TRUE(waitFor([&] { return !testing_support::loggedTexts(first).empty(); }));
    ASSERT_TRUE(disk.fill("filler")) << "the disk never filled";
    const std::string fired = "Pop-up note of alarm " + std::to_string(second);
    ASSERT_TRUE(waitFor([&] { return runtime.read("stderr.log").find(fired) != std::string::npos; }));
    std::this_thread::sleep_for(std::chrono::seconds(2)); // a few ticks with the alarm held
    const std::string whileFull = runtime.read("stderr.log");
    EXPECT_EQ(linesWith(whileFull, fired), 1);
    EXPECT_EQ(linesWith(whileFull, "Due alarms fire while"), 1) << whileFull;
    EXPECT_EQ(linesWith(whileFull, "The alarms file cannot be written just now"), 1) << "told once";
    EXPECT_EQ(linesWith(whileFull, "Record was not updated"), 0) << whileFull;
    EXPECT_TRUE(testing_support::loggedTexts(second).empty());

    std::filesystem::remove(disk.file("filler"));
    EXPECT_TRUE(waitFor([&] { return !testing_support::loggedTexts(second).empty(); }));
    EXPECT_EQ(testing_support::loggedTexts(second), (std::vector<std::string>{"Display Note"}));
    EXPECT_EQ(linesWith(runtime.read("stderr.log"), fired), 1) << "never fired twice";
    service.stop();
    EXPECT_EQ(service.waitEnded(std::chrono::seconds(10)), 0);
}

} // namespace
