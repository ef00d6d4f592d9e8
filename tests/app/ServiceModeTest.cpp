// The real program started as the user's service manager starts it, with no display: it fires an alarm
// written into its data folder before the start, and closes down cleanly when the manager stops it.
#include "data/Alarms.h"
#include "data/ThreadFileObjects.h"
#include "platform/framework/ProgramEnvironment.h"
#include "tests/support/AlarmDueSoon.h"
#include "tests/support/LoggedTexts.h"
#include "tests/support/TempDataFolder.h"
#include "ui/main/RewriteRecTypes.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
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

} // namespace
