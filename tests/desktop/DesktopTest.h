// The fixture of every desktop scenario: a scratch data folder, a private X desktop (with openbox unless
// the options say otherwise), the programs under test started on it, and screenshots kept and checked.
//
//   TEST_F(DesktopTest, CriteriaWindowIsDrawn) {
//       ChildProcess& opener = startWindowOpener({"PrintLogWindow"});
//       const auto criteria = desktop.waitForWindow("Print Log");
//       ASSERT_TRUE(criteria);
//       ASSERT_TRUE(desktop.activate(*criteria));
//       expectDrawn(*criteria, "criteria");      // kept as <shots>/<Suite>.<Test>/criteria.png
//       desktop.keys("Escape");
//       EXPECT_TRUE(endsCleanly(opener));
//   }
//
// Screenshots and each program's output go to the test's output folder (`outputFolder()`), never to the
// source tree. Programs still running when the test ends are ended by their pids.
#pragma once

#include "tests/desktop/ChildProcess.h"
#include "tests/desktop/PrivateDesktop.h"
#include "tests/support/TempDataFolder.h"

#include <QImage>

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace desktop_test {

class DesktopTest : public ::testing::Test {
protected:
    explicit DesktopTest(DesktopOptions options = {});
    ~DesktopTest() override;

    void SetUp() override;

    // The real program, in the scratch data folder (`environment` as ProgramCall's): by default as a user who
    // has seen the introduction, or at the very first start, which shows it.
    enum class FirstStart { IntroductionSeen, Fresh };
    ChildProcess& startBelltide(std::vector<std::string> environment = {},
                                FirstStart first = FirstStart::IntroductionSeen);
    // Opens a window from the menus of Main, of the program started: the menu keys typed into Main (opened
    // again should Main close the menu as it comes forward); nothing when the window never shows.
    std::optional<WindowNumber> openFromMainMenu(const std::string& menuKeys, const std::string& title);
    // The test program that opens windows of the program through the real renderer: each named procedure
    // (see opener/main.cpp) on a runtime thread of its own, in the scratch data folder.
    ChildProcess& startWindowOpener(const std::vector<std::string>& procedures);

    // The application font the programs started next use (Tools > Change Font Settings), in DejaVu Sans.
    void useApplicationFont(int points) const;

    // Takes screenshots of the window until one is drawn (not one flat colour), keeps the last as <name>.png
    // and expects it drawn.
    QImage expectDrawn(WindowNumber window, const std::string& name);
    // Takes screenshots until one is alike one of the two before it (its thread has filled the window in,
    // and the window manager has put it in its place) and shows what `shows` looks for, when given; keeps
    // the last as <name>.png and expects it drawn and settled.
    QImage expectSettled(WindowNumber window, const std::string& name,
                         const std::function<bool(const QImage&)>& shows = {});
    // Takes screenshots until one shows what `shows` looks for (a window's thread may still be redrawing
    // it), keeps the last as <name>.png and expects it drawn and showing that.
    QImage expectShown(WindowNumber window, const std::string& name,
                       const std::function<bool(const QImage&)>& shows);

    // Success when the program ends with status 0.
    testing::AssertionResult endsCleanly(ChildProcess& program);

    // Where this test's screenshots and program output are kept.
    std::filesystem::path outputFolder() const;

    testing_support::TempDataFolder folder;
    PrivateDesktop desktop;

    // Any program on the test's desktop (a tray host, say), in the scratch data folder, ended with the test.
    ChildProcess& start(std::vector<std::string> arguments, std::vector<std::string> environment = {});

    // What the programs asked the desktop's opener (xdg-open) to open, a document, an address or a page of
    // the manual, oldest first: every program started here finds a stand-in for it first on its PATH, which
    // writes the request down and opens nothing. Waits until `count` requests came, or the patience ran out.
    std::vector<std::string> openedOnTheDesktop(std::size_t count) const;

private:
    void placeOpenerStandIn() const;

    // The stand-in for the desktop's opener and what it was asked.
    testing_support::TempDataFolder standIns_;

    std::vector<std::unique_ptr<ChildProcess>> programs_;
};

} // namespace desktop_test
