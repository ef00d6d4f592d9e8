/*
 * Tests the power control against a login manager of the test's own. A private dbus-daemon is
 * started, DBUS_SYSTEM_BUS_ADDRESS leads this process's system-bus connections to it, and a fake
 * service takes the name org.freedesktop.login1 there and notes the calls it receives. The order
 * matters: the bus must be up before the variable is set, and the fake must own its name before a
 * request is sent. Leaving the name without an owner gives the refusal case.
 */
#include "platform/os/PowerControl.h"

#include <gtest/gtest.h>
#include <systemd/sd-bus.h>

#include <atomic>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <optional>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

// A message bus of the test's own, started and ended by the test, which stands in for the system bus.
class PrivateBus {
public:
    // Every failure in here leaves `address_` empty, which the fixture takes to mean that there is
    // no bus.
    PrivateBus() {
        int pipeEnds[2];
        if (pipe(pipeEnds) != 0)
            return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        // The daemon prints its address on standard output, so that is made the write end of the
        // pipe.
        posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
        posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
        const char* argv[] = {"dbus-daemon", "--session", "--nofork", "--print-address", nullptr};
        // The pid is not defined after a failed spawn, so it is put back to 0 for the destructor.
        if (posix_spawnp(&pid_, argv[0], &actions, nullptr, const_cast<char**>(argv), environ) != 0)
            pid_ = 0;
        posix_spawn_file_actions_destroy(&actions);
        // The parent must give up its write end: if the daemon does not start or ends early, the
        // read below would otherwise never see the end of the pipe and would hang.
        close(pipeEnds[1]);
        if (FILE* out = fdopen(pipeEnds[0], "r")) {
            char line[1024] = {};
            // The read waits until the daemon has printed its address line, so no other wait for
            // the start is needed. The line break is cut off.
            if (fgets(line, sizeof line, out) != nullptr)
                address_ = std::string(line, std::strcspn(line, "\n"));
            // Closes the descriptor as well; the other branch has to close it itself because no
            // FILE took it over.
            fclose(out);
        } else {
            close(pipeEnds[0]);
        }
    }
    ~PrivateBus() {
        // A pid of 0 must not reach kill(), which would then signal the test's whole process
        // group. The wait after it keeps the ended daemon from staying as a zombie.
        if (pid_ > 0) {
            kill(pid_, SIGTERM);
            waitpid(pid_, nullptr, 0);
        }
    }
    PrivateBus(const PrivateBus&) = delete;
    PrivateBus& operator=(const PrivateBus&) = delete;

    const std::string& address() const { return address_; }

private:
    pid_t pid_ = 0;
    std::string address_;
};

// The calls a login manager on the private bus received, as "interface.member(arguments)".
class FakeLoginManager {
public:
    explicit FakeLoginManager(const std::string& address) {
        // Each step needs the one before it. If one fails, `ready_` stays false and no thread is
        // started.
        if (sd_bus_new(&bus_) < 0 || sd_bus_set_address(bus_, address.c_str()) < 0 ||
            sd_bus_set_bus_client(bus_, 1) < 0 || sd_bus_start(bus_) < 0)
            return;
        sd_bus_add_object_vtable(bus_, nullptr, "/org/freedesktop/login1", "org.freedesktop.login1.Manager",
                                 kManager, this);
        sd_bus_add_object_vtable(bus_, nullptr, "/org/freedesktop/login1/session/auto",
                                 "org.freedesktop.login1.Session", kSession, this);
        // The name is taken after both objects are in place, so a caller who finds the name also
        // finds the methods.
        ready_ = sd_bus_request_name(bus_, "org.freedesktop.login1", 0) >= 0;
        if (ready_)
            loop_ = std::thread([this] {
                while (!stop_) {
                    // Works until nothing is pending, then sleeps for at most 50,000 microseconds,
                    // so a stop is noticed within about 50 ms even on a quiet bus.
                    if (sd_bus_process(bus_, nullptr) <= 0)
                        sd_bus_wait(bus_, 50'000);
                }
            });
    }
    ~FakeLoginManager() {
        // A bus connection must not be used by two threads at once, so the loop is ended and
        // joined before the connection is closed.
        stop_ = true;
        if (loop_.joinable())
            loop_.join();
        sd_bus_flush_close_unref(bus_);
    }
    FakeLoginManager(const FakeLoginManager&) = delete;
    FakeLoginManager& operator=(const FakeLoginManager&) = delete;

    bool ready() const { return ready_; }
    std::vector<std::string> calls() const {
        // The loop thread may be adding a call at this moment, so the list is copied under the
        // lock.
        std::lock_guard lock(mutex_);
        return calls_;
    }

private:
    static int withFlag(sd_bus_message* message, void* self, sd_bus_error*) {
        // sd-bus stores a "b" argument in an int; a bool would be too small for it.
        int interactive = 0;
        if (sd_bus_message_read(message, "b", &interactive) < 0)
            return -EINVAL;
        // `self` is the pointer given when the object was added. The member name comes from the
        // message, so one handler serves both methods and notes, for example, "PowerOff(true)".
        static_cast<FakeLoginManager*>(self)->note(std::string(sd_bus_message_get_member(message)) + "(" +
                                                   (interactive ? "true" : "false") + ")");
        return sd_bus_reply_method_return(message, "");
    }
    static int withoutArguments(sd_bus_message* message, void* self, sd_bus_error*) {
        static_cast<FakeLoginManager*>(self)->note(std::string(sd_bus_message_get_member(message)) + "()");
        return sd_bus_reply_method_return(message, "");
    }
    void note(std::string call) {
        std::lock_guard lock(mutex_);
        calls_.push_back(std::move(call));
    }

    // sd-bus keeps a pointer to the table, so it has to outlive the registration, which a static
    // member does.
    static constexpr sd_bus_vtable kManager[] = {
        SD_BUS_VTABLE_START(0),
        SD_BUS_METHOD("PowerOff", "b", "", withFlag, SD_BUS_VTABLE_UNPRIVILEGED),
        SD_BUS_METHOD("Reboot", "b", "", withFlag, SD_BUS_VTABLE_UNPRIVILEGED),
        SD_BUS_VTABLE_END,
    };
    static constexpr sd_bus_vtable kSession[] = {
        SD_BUS_VTABLE_START(0),
        SD_BUS_METHOD("Terminate", "", "", withoutArguments, SD_BUS_VTABLE_UNPRIVILEGED),
        SD_BUS_VTABLE_END,
    };

    sd_bus* bus_ = nullptr;
    bool ready_ = false;
    std::atomic<bool> stop_{false};
    std::thread loop_;
    mutable std::mutex mutex_;
    std::vector<std::string> calls_;
};

// The id of the bus that the system-bus connection reaches, so the test never talks to the real one.
std::string systemBusId() {
    sd_bus* bus = nullptr;
    std::string id;
    sd_id128_t value;
    // `value` is read only when both calls succeed; otherwise the id stays empty and the
    // comparison in SetUp fails.
    if (sd_bus_open_system(&bus) >= 0 && sd_bus_get_bus_id(bus, &value) >= 0) {
        char text[SD_ID128_STRING_MAX];
        id = sd_id128_to_string(value, text);
    }
    sd_bus_flush_close_unref(bus);
    return id;
}

// Points the system-bus connections of this process at a private bus for the life of a test; skips the test
// when no private bus can be started, and fails it when the connection would reach another bus.
class LogindPowerControlTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (bus.address().empty())
            GTEST_SKIP() << "no message bus daemon to stand in for the system bus";
        if (const char* previous = std::getenv(kVariable))
            previous_ = previous;
        setenv(kVariable, bus.address().c_str(), 1);
        // The daemon's address carries its id after "guid=", five characters long, so the rest of
        // the text must equal the id of the bus actually reached.
        ASSERT_EQ(systemBusId(), bus.address().substr(bus.address().find("guid=") + 5));
    }
    void TearDown() override {
        // The optional tells a variable that was not set, and is removed again, from one that was
        // set to an empty text.
        if (previous_)
            setenv(kVariable, previous_->c_str(), 1);
        else
            unsetenv(kVariable);
    }

    static constexpr const char* kVariable = "DBUS_SYSTEM_BUS_ADDRESS";
    PrivateBus bus;
    std::optional<std::string> previous_;
};

TEST_F(LogindPowerControlTest, AsksTheLoginManagerForEachEnd) {
    FakeLoginManager logind(bus.address());
    ASSERT_TRUE(logind.ready());
    const auto power = os::makeLogindPowerControl();
    for (const os::PowerAction action :
         {os::PowerAction::PowerOff, os::PowerAction::Reboot, os::PowerAction::EndSession}) {
        const os::StartResult result = power->request(action);
        EXPECT_TRUE(result.started) << result.reason;
    }
    // Calls are compared in order. Terminate can only have come through the session object, as the
    // manager's table does not offer it.
    EXPECT_EQ(logind.calls(), (std::vector<std::string>{"PowerOff(true)", "Reboot(true)", "Terminate()"}));
}

TEST_F(LogindPowerControlTest, ARefusalComesBackWithItsReason) {
    // Nobody owns the login manager's name on this bus.
    const os::StartResult result = os::makeLogindPowerControl()->request(os::PowerAction::Reboot);
    EXPECT_FALSE(result.started);
    // The reason must say in words what was asked for, here a restart.
    EXPECT_NE(result.reason.find("restart"), std::string::npos) << result.reason;
}

} // namespace
