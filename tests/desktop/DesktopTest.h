// The fixture of every desktop scenario: a scratch data folder, a private X desktop (with openbox unless
// the options say otherwise), the programs under test started on it, and screenshots kept and checked.
//
//   TEST_F(DesktopTest, ListShowsItsWindow) {
//       ChildProcess& program = startBelltide();
//       const auto list = desktop.waitForWindow("To Do Categories");
//       ASSERT_TRUE(list);
//       expectDrawn(*list, "list");              // kept as <shots>/<Suite>/<Test>/list.png
//       desktop.keys("Escape");
//       EXPECT_TRUE(endsCleanly(program));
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
#include <memory>
#include <string>
#include <vector>

namespace desktop_test {

class DesktopTest : public ::testing::Test {
protected:
    explicit DesktopTest(DesktopOptions options = {});
    ~DesktopTest() override;

    void SetUp() override;

    // The real program, in the scratch data folder.
    ChildProcess& startBelltide();
    // The test program that opens windows of the program through the real renderer: each named procedure
    // (see opener/main.cpp) on a runtime thread of its own, in the scratch data folder.
    ChildProcess& startWindowOpener(const std::vector<std::string>& procedures);

    // Takes the window's screenshot, keeps it as <name>.png and expects it drawn.
    QImage expectDrawn(WindowNumber window, const std::string& name);

    // Success when the program ends by itself with status 0.
    testing::AssertionResult endsCleanly(ChildProcess& program);

    // Where this test's screenshots and program output are kept.
    std::filesystem::path outputFolder() const;

    testing_support::TempDataFolder folder;
    PrivateDesktop desktop;

private:
    ChildProcess& start(std::vector<std::string> arguments);

    std::vector<std::unique_ptr<ChildProcess>> programs_;
};

} // namespace desktop_test
