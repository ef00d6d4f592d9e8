#include "tests/desktop/DesktopTest.h"

#include "tests/desktop/ScreenChecks.h"

#include <algorithm>

namespace desktop_test {
namespace {

// A program asked to close its last window has this long to end.
constexpr std::chrono::milliseconds kEndPatience{15000};

} // namespace

DesktopTest::DesktopTest(DesktopOptions options) : desktop(options) {}

DesktopTest::~DesktopTest() {
    // The programs go before the desktop they run on.
    programs_.clear();
}

void DesktopTest::SetUp() {
    ASSERT_TRUE(desktop.ready()) << desktop.failure();
    std::filesystem::create_directories(outputFolder());
}

std::filesystem::path DesktopTest::outputFolder() const {
    const auto* test = testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(test->test_suite_name()) + "." + test->name();
    std::replace(name.begin(), name.end(), '/', '_');
    return std::filesystem::path(BELLTIDE_DESKTOP_SHOTS) / name;
}

ChildProcess& DesktopTest::start(std::vector<std::string> arguments) {
    const std::string program = std::filesystem::path(arguments.front()).filename();
    programs_.push_back(std::make_unique<ChildProcess>(
        desktop.call(std::move(arguments), folder.path(), outputFolder() / (program + ".log"))));
    EXPECT_TRUE(programs_.back()->started()) << program << " could not be started";
    return *programs_.back();
}

ChildProcess& DesktopTest::startBelltide() {
    return start({BELLTIDE_PROGRAM});
}

ChildProcess& DesktopTest::startWindowOpener(const std::vector<std::string>& procedures) {
    std::vector<std::string> arguments{BELLTIDE_WINDOW_OPENER};
    arguments.insert(arguments.end(), procedures.begin(), procedures.end());
    return start(std::move(arguments));
}

QImage DesktopTest::expectDrawn(WindowNumber window, const std::string& name) {
    const std::filesystem::path file = outputFolder() / (name + ".png");
    const QImage screenshot = desktop.screenshot(window, file);
    EXPECT_TRUE(looksDrawn(screenshot)) << "screenshot " << file.string();
    return screenshot;
}

testing::AssertionResult DesktopTest::endsCleanly(ChildProcess& program) {
    const auto status = program.waitForExit(kEndPatience);
    if (!status) {
        return testing::AssertionFailure() << "the program is still running";
    }
    if (*status != 0) {
        return testing::AssertionFailure() << "the program ended with status " << *status
                                           << "; its output is in " << outputFolder().string();
    }
    return testing::AssertionSuccess();
}

} // namespace desktop_test
