// The machine's shutdown as logind announces it, on a message bus of the test's own: only logind's own
// announcement closes the program down.
#include "platform/os/CloseDownSignals.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <systemd/sd-bus.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <chrono>
#include <string>
#include <thread>

namespace {

// A dbus-daemon started by the test; ended by its pid.
class OwnBus {
public:
    OwnBus() {
        std::array<int, 2> pipeFds{};
        if (::pipe(pipeFds.data()) != 0)
            return;
        pid_ = ::fork();
        if (pid_ == 0) {
            ::close(pipeFds[0]);
            const std::string fd = "--print-address=" + std::to_string(pipeFds[1]);
            ::execlp("dbus-daemon", "dbus-daemon", "--session", "--nofork", "--nopidfile", fd.c_str(),
                     static_cast<char*>(nullptr));
            ::_exit(127);
        }
        ::close(pipeFds[1]);
        char c = 0;
        while (::read(pipeFds[0], &c, 1) == 1 && c != '\n')
            address_ += c;
        ::close(pipeFds[0]);
    }
    ~OwnBus() {
        if (pid_ > 0) {
            ::kill(pid_, SIGTERM);
            ::waitpid(pid_, nullptr, 0);
        }
    }
    const std::string& address() const { return address_; } // empty when the bus did not start

private:
    pid_t pid_ = -1;
    std::string address_;
};

// Sends PrepareForShutdown on the bus, under logind's name when asked to take it.
void announceShutdown(const std::string& address, bool asLogind, bool starting) {
    sd_bus* bus = nullptr;
    ASSERT_GE(sd_bus_new(&bus), 0);
    ASSERT_GE(sd_bus_set_address(bus, address.c_str()), 0);
    ASSERT_GE(sd_bus_set_bus_client(bus, 1), 0);
    ASSERT_GE(sd_bus_start(bus), 0);
    if (asLogind) {
        ASSERT_GE(sd_bus_request_name(bus, "org.freedesktop.login1", 0), 0);
    }
    ASSERT_GE(sd_bus_emit_signal(bus, "/org/freedesktop/login1", "org.freedesktop.login1.Manager",
                                 "PrepareForShutdown", "b", starting ? 1 : 0),
              0);
    sd_bus_flush_close_unref(bus);
}

bool waitFor(const std::atomic<int>& count, int wanted, std::chrono::milliseconds patience) {
    const auto until = std::chrono::steady_clock::now() + patience;
    while (count < wanted && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    return count >= wanted;
}

TEST(LogindShutdownWatch, OnlyLogindsAnnouncementThatTheMachineGoesDownClosesTheProgramDown) {
    const OwnBus bus;
    if (bus.address().empty())
        GTEST_SKIP() << "dbus-daemon cannot be started here";
    std::atomic<int> closeDowns{0};
    const auto watch = os::makeLogindShutdownWatch(bus.address());
    watch->watch([&] { ++closeDowns; });
    // Announced until heard: the watcher connects to the bus on a thread of its own.
    for (int i = 0; i < 50 && closeDowns == 0; ++i) {
        announceShutdown(bus.address(), true, true);
        waitFor(closeDowns, 1, std::chrono::milliseconds(100));
    }
    ASSERT_GE(closeDowns, 1);
    waitFor(closeDowns, 100, std::chrono::milliseconds(300)); // announcements still on their way
    const int heard = closeDowns;

    announceShutdown(bus.address(), false, true); // another program pretending
    announceShutdown(bus.address(), true, false); // a shutdown called off
    announceShutdown(bus.address(), true, true);
    EXPECT_TRUE(waitFor(closeDowns, heard + 1, std::chrono::seconds(5)));
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_EQ(closeDowns, heard + 1) << "only logind's own announcement of a shutdown counts";
}

} // namespace
