// Global hot keys grabbed on an X server of the test's own (never the desktop the tests run on), pressed
// through the XTest extension as a user would press them.
#include "platform/os/GlobalHotKeys.h"

#include <gtest/gtest.h>
// Xlib's macros (None, True) after the test framework's headers, which use the same names.
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <chrono>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace {

// An Xvfb started by the test on a display number it picks itself; ended by its pid.
class OwnXServer {
public:
    // Starts the server in a child process and waits for it to write its display number into a
    // pipe. If the pipe or the server fails, the name stays empty and the fixture skips the test.
    OwnXServer() {
        std::array<int, 2> pipeFds{};
        if (::pipe(pipeFds.data()) != 0)
            return;
        pid_ = ::fork();
        if (pid_ == 0) {
            ::close(pipeFds[0]);
            // pipe() doesn't set close-on-exec, so the write end stays open in Xvfb under this
            // same number.
            const std::string fd = std::to_string(pipeFds[1]);
            ::execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-nolisten", "tcp", "-screen", "0",
                     "640x480x24", static_cast<char*>(nullptr));
            ::_exit(127);
        }
        ::close(pipeFds[1]);
        // Reads until the newline: "7" and a newline give the name ":7". The parent has closed its
        // write end, so if the child ends without writing, read returns 0 and the loop stops
        // instead of waiting forever.
        std::string number;
        char c = 0;
        while (::read(pipeFds[0], &c, 1) == 1 && c != '\n')
            number += c;
        ::close(pipeFds[0]);
        if (!number.empty())
            name_ = ":" + number;
    }
    ~OwnXServer() {
        // The check matters because kill with 0 or -1 would signal a whole group of processes.
        // Waiting afterwards collects the ended server, so no zombie is left.
        if (pid_ > 0) {
            ::kill(pid_, SIGTERM);
            ::waitpid(pid_, nullptr, 0);
        }
    }
    const std::string& name() const { return name_; } // empty when the server did not start

private:
    pid_t pid_ = -1;
    std::string name_;
};

// A separate client of the same server that plays the user. It must be tested with operator bool
// before press, which uses the connection unchecked.
class Keyboard {
public:
    explicit Keyboard(const std::string& display) : display_(XOpenDisplay(display.c_str())) {}
    ~Keyboard() {
        if (display_)
            XCloseDisplay(display_);
    }
    explicit operator bool() const { return display_ != nullptr; }
    // Keys go down in the given order and up in reverse, so modifiers listed first are held while
    // the last key is struck, and nothing stays down for the next press.
    void press(std::vector<KeySym> keys) {
        for (const KeySym key : keys)
            XTestFakeKeyEvent(display_, XKeysymToKeycode(display_, key), True, CurrentTime);
        for (auto key = keys.rbegin(); key != keys.rend(); ++key)
            XTestFakeKeyEvent(display_, XKeysymToKeycode(display_, *key), False, CurrentTime);
        // Sends the queued events and waits until the server has handled them. The report to the
        // hot key's owner may still come later, hence waitFor.
        XSync(display_, False);
    }

private:
    Display* display_;
};

// Polls for at most 300 x 10 ms, about three seconds, for exactly the wanted value. The value may
// be a hot key's number or a count, and a count seen only beyond the wanted one fails.
bool waitFor(const std::atomic<int>& value, int wanted) {
    for (int i = 0; i < 300 && value != wanted; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    return value == wanted;
}

class X11GlobalHotKeysTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (server.name().empty())
            GTEST_SKIP() << "Xvfb cannot be started here";
    }
    // Started before SetUp runs and ended after the test body, so the connections opened in a test
    // are closed while the server still runs.
    OwnXServer server;
};

TEST_F(X11GlobalHotKeysTest, AGrabbedCombinationReportsItsNumberWhateverTheLockKeys) {
    auto hotKeys = os::makeX11GlobalHotKeys(server.name());
    std::atomic<int> pressed{0};
    hotKeys->onPressed([&](int number) { pressed = number; });
    ASSERT_TRUE(hotKeys->add({.number = 1, .virtualKey = 'A', .ctrl = true, .shift = true}));
    ASSERT_TRUE(hotKeys->add({.number = 3, .virtualKey = 112, .alt = true})); // Alt+F1

    Keyboard keyboard(server.name());
    ASSERT_TRUE(keyboard);
    keyboard.press({XK_Control_L, XK_Shift_L, XK_a});
    EXPECT_TRUE(waitFor(pressed, 1));
    keyboard.press({XK_Alt_L, XK_F1});
    EXPECT_TRUE(waitFor(pressed, 3));
    // Clears the 3 of the last press, so any report of the next one would show.
    pressed = 0;
    keyboard.press({XK_Control_L, XK_a}); // without Shift: not the hot key
    // There is no event to wait for when nothing should happen, so a fixed pause gives a wrong
    // report time to arrive.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    EXPECT_EQ(pressed, 0);
}

TEST_F(X11GlobalHotKeysTest, ACombinationHeldElsewhereIsRefusedAndFreedOnceLetGo) {
    // Two objects stand for two programs that want the same combination on one display.
    auto first = os::makeX11GlobalHotKeys(server.name());
    auto second = os::makeX11GlobalHotKeys(server.name());
    const os::HotKey key{.number = 2, .virtualKey = 'B', .alt = true, .ctrl = true};
    ASSERT_TRUE(first->add(key));
    EXPECT_FALSE(second->add(key));
    // The second add follows at once, so the combination must be free on the server by the time
    // removeAll returns.
    first->removeAll();
    EXPECT_TRUE(second->add(key));
}

TEST_F(X11GlobalHotKeysTest, ASecondHotKeyOnTheSameCombinationIsRefusedAndOnlyTheFirstFires) {
    auto hotKeys = os::makeX11GlobalHotKeys(server.name());
    std::mutex mutex;
    std::vector<int> reported;
    std::atomic<int> presses{0};
    hotKeys->onPressed([&](int number) {
        std::lock_guard lock(mutex);
        reported.push_back(number);
        // Counted after the number is stored, so once presses reads 2 both numbers are in the
        // list.
        ++presses;
    });
    ASSERT_TRUE(hotKeys->add({.number = 2, .virtualKey = 'K', .ctrl = true, .shift = true}));
    // X lets one client grab the same combination twice, so the server's answer alone would not
    // refuse this one.
    EXPECT_FALSE(hotKeys->add({.number = 3, .virtualKey = 'K', .ctrl = true, .shift = true}));
    ASSERT_TRUE(hotKeys->add({.number = 4, .virtualKey = 'L', .ctrl = true, .shift = true}));

    Keyboard keyboard(server.name());
    ASSERT_TRUE(keyboard);
    keyboard.press({XK_Control_L, XK_Shift_L, XK_k});
    keyboard.press({XK_Control_L, XK_Shift_L, XK_l}); // reported after every report of the first press
    ASSERT_TRUE(waitFor(presses, 2)) << "a press was reported twice or not at all";
    std::lock_guard lock(mutex);
    // Also catches a first press reported twice: the wait could then see 2 early, but the list
    // would not be 2 followed by 4.
    EXPECT_EQ(reported, (std::vector<int>{2, 4}));
}

TEST(X11GlobalHotKeys, WithoutADisplayEveryAddFails) {
    // Making the object must work even without a server; the failure shows only in what add
    // returns.
    auto hotKeys = os::makeX11GlobalHotKeys(":997"); // no server there
    EXPECT_FALSE(hotKeys->add({.number = 1, .virtualKey = 'A', .ctrl = true}));
}

} // namespace
