/*
 * Checks how SendKeys picks its target window and when it refuses to type. The fixture joins a
 * recording keyboard, a fake desktop and an empty window history, with the caller's own window
 * active at the start. Tests change the desktop or the history, call send(), then look at the
 * result, the activations and the recorded keys.
 */
#include "libs/keystroker/SendKeys.h"
#include "tests/libs/keystroker/FakeDesktop.h"
#include "tests/libs/keystroker/RecordingKeyBackend.h"

#include <X11/keysym.h>
#include <gtest/gtest.h>

using namespace keystroker;
using namespace keystroker_test;

namespace {

constexpr pid_t kOwnProcess = 100;
constexpr WindowId kOwnWindow = 0x400001;
constexpr WindowId kEditor = 0x600001;
constexpr WindowId kBrowser = 0x700001;

class SendKeysTo : public ::testing::Test {
protected:
    SendKeysTo() {
        // The order matters: the minimised window test reaches the editor as windows[1].
        desktop.windows = {{kOwnWindow, kOwnProcess, "Dalmo Zozod Vanta"},
                           {kEditor, 200, "Editor"},
                           {kBrowser, 300, "Browser"}};
        desktop.active = kOwnWindow;
    }
    int send(std::string_view keys, WindowId window) {
        // Only kOwnWindow belongs to kOwnProcess, so the other two count as windows of other
        // programs.
        return SendKeys(keyboard, desktop, history, keys, window, kOwnProcess);
    }
    const std::vector<KeyEvent> typedB{down(XK_b), up(XK_b)};

    RecordingKeyBackend keyboard;
    FakeDesktop desktop;
    ForegroundHistory history;
};

TEST_F(SendKeysTo, AWindowIsBroughtForwardThenTypedInto) {
    EXPECT_EQ(send("b", kEditor), 1);
    EXPECT_EQ(desktop.activations, std::vector{kEditor});
    // The exact record shows a 10 ms pause before the first key and another after the last. Tests
    // that compare keys() ignore these pauses.
    EXPECT_EQ(keyboard.events, (std::vector{pause(10), down(XK_b), up(XK_b), pause(10)}));
}

TEST_F(SendKeysTo, ZeroTypesIntoTheFocusWithoutActivating) {
    EXPECT_EQ(send("b", 0), 1);
    EXPECT_TRUE(desktop.activations.empty());
    EXPECT_EQ(keyboard.keys(), typedB);
}

TEST_F(SendKeysTo, OneTypesIntoTheWindowTheUserLeftForTheCaller) {
    // The order tells the story: the editor was in front, then the caller's window, so 1 leads
    // back to the editor.
    history.record(kEditor);
    history.record(kOwnWindow);
    EXPECT_EQ(send("b", 1), 1);
    EXPECT_EQ(desktop.activations, std::vector{kEditor});
    EXPECT_EQ(keyboard.keys(), typedB);
}

TEST_F(SendKeysTo, TheCallersOwnWindowIsNotActivated) {
    // Typing still succeeds here, because the caller's window already has the focus.
    EXPECT_EQ(send("b", kOwnWindow), 1);
    EXPECT_TRUE(desktop.activations.empty());
    EXPECT_EQ(keyboard.keys(), typedB);
}

TEST_F(SendKeysTo, AVanishedWindowGetsNothingAndNothingIsTyped) {
    desktop.remove(kEditor);
    EXPECT_EQ(send("b", kEditor), 0);
    EXPECT_TRUE(desktop.activations.empty());
    EXPECT_TRUE(keyboard.events.empty());
}

TEST_F(SendKeysTo, AMinimisedWindowGetsNothingAndNothingIsTyped) {
    desktop.windows[1].minimised = true;
    // Makes 1 lead to the minimised editor, so the refusal is shown for a window taken from the
    // history and not only for one given by id.
    history.record(kEditor);
    EXPECT_EQ(send("b", 1), 0);
    EXPECT_TRUE(desktop.activations.empty());
    EXPECT_TRUE(keyboard.events.empty());
}

TEST_F(SendKeysTo, AWindowThatWillNotComeForwardGetsNothingAndNothingIsTyped) {
    desktop.refuseActivation = true;
    // The fake lists the refused attempt in activations, so an empty list cannot be expected here.
    EXPECT_EQ(send("b", kBrowser), 0);
    EXPECT_TRUE(keyboard.events.empty());
}

TEST_F(SendKeysTo, EmptyKeysDoNothing) {
    // The window is valid, so the 0 comes from the empty string alone.
    EXPECT_EQ(send("", kEditor), 0);
    EXPECT_TRUE(desktop.activations.empty());
    EXPECT_TRUE(keyboard.events.empty());
}

} // namespace
