/*
 * Checks the rules for choosing a window against a FakeDesktop, a plain list of windows that needs
 * no X server. The tests fill desktop.windows in the order the rules should see it, then call a
 * rule and compare the id it returns, where 0 stands for no window. The tracking tests also change
 * desktop.active between calls, and the table at the end feeds ForegroundHistory directly to
 * ChooseTargetWindow.
 */
#include "libs/keystroker/WindowRules.h"
#include "tests/libs/keystroker/FakeDesktop.h"

#include <gtest/gtest.h>

using namespace keystroker;
using namespace keystroker_test;

namespace {

constexpr pid_t kOwnProcess = 100;
constexpr pid_t kEditorProcess = 200;

class WindowRules : public ::testing::Test {
protected:
    FakeDesktop desktop;
};

TEST_F(WindowRules, FindsAnotherProgramsWindowByALowerCasePartOfItsTitle) {
    // Entries give id, process and title, then optional flags by position: shell, owned,
    // minimised.
    desktop.windows = {{0x400001, kOwnProcess, "Dalmo Zozod Vanta"},
                       {0x600001, kEditorProcess, "notes.txt - Text Editor"}};
    EXPECT_EQ(FindWindowByTitle(desktop, "text edit", kOwnProcess), 0x600001u);
}

TEST_F(WindowRules, NeverFindsTheCallersOwnWindows) {
    // The title does match, so only the process id keeps this window from being found.
    desktop.windows = {{0x400001, kOwnProcess, "Dalmo Zozod Vanta"}};
    EXPECT_EQ(FindWindowByTitle(desktop, "dalmo zozod", kOwnProcess), 0u);
}

TEST_F(WindowRules, PassesOverShellAndOwnedWindowsToTheFirstMatch) {
    // Each of the four titles contains "editor". The first two drop out by their flags, and list
    // order decides between the other two.
    desktop.windows = {{0x500001, kEditorProcess, "Editor panel", true},
                       {0x600002, kEditorProcess, "Editor - Find", false, true},
                       {0x600001, kEditorProcess, "Editor"},
                       {0x700001, kEditorProcess, "Editor too"}};
    EXPECT_EQ(FindWindowByTitle(desktop, "editor", kOwnProcess), 0x600001u);
}

TEST_F(WindowRules, FindsAMinimisedWindowToo) {
    desktop.windows = {{0x600001, kEditorProcess, "Editor", false, false, true}};
    EXPECT_EQ(FindWindowByTitle(desktop, "EDITOR", kOwnProcess), 0x600001u);
}

TEST_F(WindowRules, AnEmptyNameOrNoMatchFindsNothing) {
    desktop.windows = {{0x600001, kEditorProcess, "Editor"}};
    // An empty string is part of any title, so without a rule of its own it would match the first
    // window.
    EXPECT_EQ(FindWindowByTitle(desktop, "", kOwnProcess), 0u);
    EXPECT_EQ(FindWindowByTitle(desktop, "spreadsheet", kOwnProcess), 0u);
}

TEST_F(WindowRules, ComparesOnlyTheFirst127Characters) {
    // The title has 128 characters, so the compared part is 126 x's and the A. "xA" lies within
    // it, while "AB" needs the 128th character.
    const std::string title = std::string(126, 'x') + "AB";
    desktop.windows = {{0x600001, kEditorProcess, title}};
    EXPECT_EQ(FindWindowByTitle(desktop, "xA", kOwnProcess), 0x600001u);
    EXPECT_EQ(FindWindowByTitle(desktop, "AB", kOwnProcess), 0u);
    // A name longer than 127 characters is cut too, so it can still match.
    EXPECT_EQ(FindWindowByTitle(desktop, std::string(126, 'x') + "ABCD", kOwnProcess), 0x600001u);
}

TEST_F(WindowRules, OwnTopWindowIsTheFirstOfTheProcessWhateverItsTitle) {
    // The winner has no title and is an owned window, both of which would rule it out in the
    // search by title.
    desktop.windows = {{0x600001, kEditorProcess, "Editor"},
                       {0x400002, kOwnProcess, "", false, true},
                       {0x400001, kOwnProcess, "Dalmo Zozod Vanta"}};
    EXPECT_EQ(FindOwnTopWindow(desktop, kOwnProcess), 0x400002u);
    EXPECT_EQ(FindOwnTopWindow(desktop, 300), 0u);
}

class ForegroundTracking : public WindowRules {
protected:
    void SetUp() override {
        desktop.windows = {{0x600001, kEditorProcess, "Editor"},
                           {0x400001, kOwnProcess, "Dalmo Zozod Vanta"},
                           {0x500001, 300, "panel", true}};
    }
    // Plays one round of tracking: the given window becomes active, then the rule looks at the
    // desktop once.
    void look(WindowId active) {
        desktop.active = active;
        TrackForegroundWindow(desktop, history);
    }
    ForegroundHistory history;
};

TEST_F(ForegroundTracking, KeepsTheLastTwoDifferentWindows) {
    look(0x600001);
    EXPECT_EQ(history.last(), 0x600001u);
    EXPECT_EQ(history.previous(), 0u);
    look(0x600001);
    // The caller's own window is recorded like any other; leaving it out is the job of
    // ChooseTargetWindow.
    look(0x400001);
    EXPECT_EQ(history.last(), 0x400001u);
    EXPECT_EQ(history.previous(), 0x600001u);
}

TEST_F(ForegroundTracking, IgnoresShellWindowsVanishedWindowsAndNoWindow) {
    look(0x600001);
    // In turn a listed shell window, an id missing from the list, and no active window. None may
    // push 0x600001 out of last().
    look(0x500001);
    look(0x999999);
    look(0);
    EXPECT_EQ(history.last(), 0x600001u);
    EXPECT_EQ(history.previous(), 0u);
}

// One row of the table. A window of 0 or 1 has a special meaning, other values are ids; 0 in last
// or previous means that no such window was seen.
struct TargetCase {
    const char* name;
    WindowId window;
    WindowId last, previous, own;
    WindowId expected;
};

// GoogleTest finds this by argument type and prints the name instead of the raw bytes of the
// struct.
void PrintTo(const TargetCase& c, std::ostream* out) {
    *out << c.name;
}

class ChooseTarget : public ::testing::TestWithParam<TargetCase> {};

TEST_P(ChooseTarget, PicksTheWindowMeant) {
    const TargetCase& c = GetParam();
    ForegroundHistory history;
    // The older window is recorded first, because the next record() moves it from last to
    // previous. Zeros are left out so that the history stays as empty as the case says.
    if (c.previous)
        history.record(c.previous);
    if (c.last)
        history.record(c.last);
    EXPECT_EQ(ChooseTargetWindow(c.window, history, c.own), c.expected);
}

// An expected 0 means the focus. In OneSkipsTheCallersOwnWindow the last window 0x400001 equals
// own, so the choice falls back to the previous one, 0x600001; with no previous window the
// next-but-one case ends at 0.
INSTANTIATE_TEST_SUITE_P(
    Table, ChooseTarget,
    ::testing::Values(TargetCase{"ZeroMeansTheFocus", 0, 0x600001, 0, 0x400001, 0},
                      TargetCase{"OneMeansTheLastWindow", 1, 0x600001, 0x700001, 0x400001, 0x600001},
                      TargetCase{"OneSkipsTheCallersOwnWindow", 1, 0x400001, 0x600001, 0x400001, 0x600001},
                      TargetCase{"OneBeforeAnyWindowWasSeenMeansTheFocus", 1, 0, 0, 0x400001, 0},
                      TargetCase{"OneWithOnlyTheOwnWindowSeenMeansTheFocus", 1, 0x400001, 0, 0x400001, 0},
                      TargetCase{"AWindowIdIsItself", 0x600001, 0, 0, 0x400001, 0x600001},
                      TargetCase{"TheCallersOwnWindowMeansTheFocus", 0x400001, 0, 0, 0x400001, 0}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
