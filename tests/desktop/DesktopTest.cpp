#include "tests/desktop/DesktopTest.h"

#include "tests/desktop/ScreenChecks.h"
#include "settings/LoadSettings.h"
#include "ui/main/Main.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <thread>
#include <utility>

namespace desktop_test {
namespace {

// A program asked to close its last window has this long to end.
constexpr std::chrono::milliseconds kEndPatience{15000};
constexpr std::chrono::milliseconds kRetakeEvery{100};
constexpr const char* kOpenedList = "opened";

} // namespace

DesktopTest::DesktopTest(DesktopOptions options) : desktop(options) {
    placeOpenerStandIn();
}

DesktopTest::~DesktopTest() {
    // The programs go before the desktop they run on.
    programs_.clear();
}

void DesktopTest::SetUp() {
    ASSERT_TRUE(desktop.ready()) << desktop.failure();
    std::filesystem::create_directories(outputFolder());
}

void DesktopTest::placeOpenerStandIn() const {
    const std::filesystem::path standIn = standIns_.path() / "xdg-open";
    std::ofstream(standIn) << "#!/bin/sh\n"
                           << "printf '%s\\n' \"$*\" >> '" << (standIns_.path() / kOpenedList).string() << "'\n";
    std::filesystem::permissions(standIn, std::filesystem::perms::owner_all);
}

std::vector<std::string> DesktopTest::openedOnTheDesktop(std::size_t count) const {
    const auto until = std::chrono::steady_clock::now() + kWindowPatience;
    std::vector<std::string> opened;
    while (true) {
        opened.clear();
        std::ifstream list(standIns_.path() / kOpenedList);
        for (std::string line; std::getline(list, line);) {
            opened.push_back(line);
        }
        if (opened.size() >= count || std::chrono::steady_clock::now() >= until) {
            return opened;
        }
        std::this_thread::sleep_for(kRetakeEvery);
    }
}

std::filesystem::path DesktopTest::outputFolder() const {
    const auto* test = testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(test->test_suite_name()) + "." + test->name();
    std::replace(name.begin(), name.end(), '/', '_');
    if (const char* screen = std::getenv("BELLTIDE_DESKTOP_SCREEN"); screen && *screen) {
        name += std::string("@") + screen; // the same scenario on another screen keeps its own pictures
    }
    return std::filesystem::path(BELLTIDE_DESKTOP_SHOTS) / name;
}

ChildProcess& DesktopTest::start(std::vector<std::string> arguments, std::vector<std::string> environment) {
    const std::string program = std::filesystem::path(arguments.front()).filename();
    ProgramCall call = desktop.call(std::move(arguments), folder.path(), outputFolder() / (program + ".log"));
    // A session bus where no bus listens: a tray host of the user's own desktop found through the bus would
    // take the icon in place of the test's tray area, or give a tray to a test that has none.
    call.environment.push_back("DBUS_SESSION_BUS_ADDRESS=unix:path=" + (desktop.runtimeFolder() / "no-bus").string());
    const char* path = std::getenv("PATH");
    call.environment.push_back("PATH=" + standIns_.path().string() + ":" + (path ? path : "/usr/bin:/bin"));
    call.environment.insert(call.environment.end(), environment.begin(), environment.end());
    programs_.push_back(std::make_unique<ChildProcess>(call));
    EXPECT_TRUE(programs_.back()->started()) << program << " could not be started";
    return *programs_.back();
}

ChildProcess& DesktopTest::startBelltide(std::vector<std::string> environment, FirstStart first) {
    if (first == FirstStart::IntroductionSeen) {
        // The settings of a first start, with the introduction already seen: its window would otherwise take
        // the keys meant for Main.
        const SettingsFile settings(folder.path());
        WriteFirstRunSettings(settings);
        settings.write(IntroScreenSection::Shown, 1);
    }
    return start({BELLTIDE_PROGRAM}, std::move(environment));
}

std::optional<WindowNumber> DesktopTest::openFromMainMenu(const std::string& menuKeys, const std::string& title) {
    constexpr int kMenuAttempts = 3;
    constexpr std::chrono::milliseconds kMenuPatience{10000};
    // Main starts in the tray; a desktop without a tray area keeps it minimised on the taskbar.
    const auto main = desktop.waitForWindow(kMainWindowTitle, true);
    if (!main) {
        return std::nullopt;
    }
    // Restored from the taskbar, Main is shown and brought forward once more by its thread a moment later,
    // which may close a menu just opened: the user opens it again.
    for (int attempt = 0; attempt < kMenuAttempts; ++attempt) {
        if (!desktop.activate(*main) || !desktop.waitForWindow(kMainWindowTitle)) {
            continue;
        }
        desktop.keys(menuKeys);
        if (const auto window = desktop.waitForWindow(title, false, kMenuPatience)) {
            return window;
        }
    }
    return std::nullopt;
}

ChildProcess& DesktopTest::startWindowOpener(const std::vector<std::string>& procedures) {
    std::vector<std::string> arguments{BELLTIDE_WINDOW_OPENER};
    arguments.insert(arguments.end(), procedures.begin(), procedures.end());
    return start(std::move(arguments));
}

void DesktopTest::useApplicationFont(int points) const {
    std::ofstream(folder.path() / "dalmowin.ini") << "[AnyFont]\nFontName=DejaVu Sans\nFontSize=" << points << "\n";
}

QImage DesktopTest::expectDrawn(WindowNumber window, const std::string& name) {
    // A window just shown is black or blank until its thread has painted it, later on a busy machine.
    return expectShown(window, name, [](const QImage& shot) { return static_cast<bool>(looksDrawn(shot)); });
}

QImage DesktopTest::expectShown(WindowNumber window, const std::string& name,
                                const std::function<bool(const QImage&)>& shows) {
    const std::filesystem::path file = outputFolder() / (name + ".png");
    const auto until = std::chrono::steady_clock::now() + kWindowPatience;
    QImage screenshot = desktop.screenshot(window, file);
    bool shown = shows(screenshot);
    while (!shown && std::chrono::steady_clock::now() < until) {
        std::this_thread::sleep_for(kRetakeEvery);
        screenshot = desktop.screenshot(window, file);
        shown = shows(screenshot);
    }
    const testing::AssertionResult drawn = looksDrawn(screenshot);
    EXPECT_TRUE(drawn) << "screenshot " << file.string();
    // A window that never came to the state looked for fails here, not at a later step that took it for given.
    if (drawn) {
        EXPECT_TRUE(shown) << "the window never showed what " << name << " waits for: " << file.string();
    }
    return screenshot;
}

QImage DesktopTest::expectSettled(WindowNumber window, const std::string& name,
                                  const std::function<bool(const QImage&)>& shows) {
    // A blinking caret alternates between two pictures: when a slow machine takes a picture every half blink,
    // no two pictures in a row are alike, but every other one is. A window still moving repeats neither.
    QImage previous;
    QImage beforeThat;
    return expectShown(window, name, [&previous, &beforeThat, &shows](const QImage& shot) {
        const bool alike = !shot.isNull() && (shot == previous || shot == beforeThat);
        beforeThat = std::exchange(previous, shot);
        return alike && (!shows || shows(shot));
    });
}

testing::AssertionResult DesktopTest::endsCleanly(ChildProcess& program) {
    const auto status = program.waitForExit(kEndPatience);
    if (!status) {
        // A sanitizer's report at the end, still being written, is in its output too.
        return testing::AssertionFailure() << "the program is still running after " << kEndPatience.count()
                                           << " ms; its output is in " << outputFolder().string();
    }
    if (*status != 0) {
        return testing::AssertionFailure() << "the program ended with status " << *status
                                           << "; its output is in " << outputFolder().string();
    }
    return testing::AssertionSuccess();
}

} // namespace desktop_test
