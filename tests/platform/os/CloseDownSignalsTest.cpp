// Stop requests by signal become one close-down call each. The signals go to a child process of the test's
// own, so the test runner itself is never signalled.
#include "platform/os/CloseDownSignals.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <chrono>
#include <thread>

namespace {

// In the child: watches the signals, reports each close-down on the pipe and ends after `count` of them.
[[noreturn]] void watchInChild(int reportFd, int readyFd, int count) {
    auto signals = os::makeCloseDownSignals();
    std::atomic<int> seen{0};
    signals->watch([&] {
        const char mark = 'c';
        [[maybe_unused]] const auto written = ::write(reportFd, &mark, 1);
        ++seen;
    });
    const char ready = 'r';
    [[maybe_unused]] const auto written = ::write(readyFd, &ready, 1);
    for (int i = 0; i < 500 && seen < count; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    signals.reset();
    ::_exit(seen == count ? 0 : 3);
}

TEST(CloseDownSignals, TermHupAndIntEachAskForACloseDownInsteadOfEndingTheProcess) {
    std::array<int, 2> report{};
    std::array<int, 2> ready{};
    ASSERT_EQ(::pipe(report.data()), 0);
    ASSERT_EQ(::pipe(ready.data()), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0)
        watchInChild(report[1], ready[1], 3);
    ::close(report[1]);
    ::close(ready[1]);
    char mark = 0;
    ASSERT_EQ(::read(ready[0], &mark, 1), 1);

    std::string reported;
    for (const int signal : {SIGTERM, SIGHUP, SIGINT}) {
        ASSERT_EQ(::kill(child, signal), 0);
        ASSERT_EQ(::read(report[0], &mark, 1), 1);
        reported += mark;
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_EQ(reported, "ccc");
    EXPECT_TRUE(WIFEXITED(status)) << "no signal ended the process";
    EXPECT_EQ(WEXITSTATUS(status), 0);
    ::close(report[0]);
    ::close(ready[0]);
}

} // namespace
