// The real program as a user has it on a desktop with a tray: its icon in the tray host with the tray menu
// behind it, the alarms of its data folder firing with their sound, and one copy only.
#include "tests/desktop/DesktopTest.h"
#include "tests/desktop/ScreenChecks.h"

#include "data/ThreadFileObjects.h"
#include "engine/ZozodActions.h"
#include "platform/framework/ProgramEnvironment.h"
#include "platform/os/testing/ToneFile.h"
#include "tests/support/AlarmDueSoon.h"
#include "tests/support/LoggedTexts.h"
#include "ui/main/Main.h"
#include "ui/main/RewriteRecTypes.h"

#include <QColor>

#include <algorithm>
#include <fstream>
#include <iterator>

namespace desktop_test {
namespace {

constexpr const char* kProgramClass = "belltide";
constexpr const char* kAlreadyRunningTitle = "Dalmo Zozod Vanta";
constexpr std::chrono::milliseconds kAlarmPatience{15000};

class TrayProgramTest : public DesktopTest {
protected:
    void SetUp() override {
        DesktopTest::SetUp();
        start({"trayer", "--edge", "top", "--align", "right", "--widthtype", "request", "--height", "24"});
        // An empty tray may not be shown yet: the host's window only has to exist.
        ASSERT_TRUE(desktop.waitForWindow("panel", true)) << "the tray host never started";
    }

    // The program's one shown window of tray-icon size (Main waits hidden in the tray).
    std::optional<WindowNumber> waitForTrayIcon() const {
        return desktop.waitForWindowOfClass(kProgramClass, [&](WindowNumber window) {
            const QRect place = desktop.geometry(window);
            return place.width() <= 32 && place.height() <= 32;
        });
    }

    // Opens the tray icon's menu with a right click: the menu, once it has the keyboard.
    std::optional<WindowNumber> openTrayMenu(WindowNumber icon) const {
        const auto before = desktop.windowsOfClass(kProgramClass);
        desktop.click(icon, 11, 11, 3);
        return desktop.waitForMenu(kProgramClass, before);
    }

    // Chooses from the tray icon's menu by keys ("Up Return": the last item).
    void chooseFromTrayMenu(WindowNumber icon, const std::string& keys) {
        ASSERT_TRUE(openTrayMenu(icon)) << "a right click on the tray icon opened no menu";
        desktop.keys(keys);
    }
};

TEST_F(TrayProgramTest, TheTrayIconAppearsAndItsMenuOpens) {
    ChildProcess& program = startBelltide();
    const auto icon = waitForTrayIcon();
    ASSERT_TRUE(icon) << "no tray icon appeared";
    EXPECT_TRUE(desktop.windowsTitled(kMainWindowTitle).empty()) << "Main is shown, not waiting in the tray";
    // The small blue "DZ" icon that the introduction's text and picture tell the user to look for.
    const QImage look = expectSettled(*icon, "tray-icon");
    int blue = 0;
    int white = 0;
    for (int y = 0; y < look.height(); ++y) {
        for (int x = 0; x < look.width(); ++x) {
            const QColor c = look.pixelColor(x, y);
            blue += c.blue() > 120 && c.blue() > c.red() + 60 && c.blue() > c.green() + 30 ? 1 : 0;
            white += c.red() > 220 && c.green() > 220 && c.blue() > 220 ? 1 : 0;
        }
    }
    EXPECT_GT(blue, look.width() * look.height() / 3) << "the tray icon is not blue";
    EXPECT_GT(white, 10) << "the tray icon has no white letters";

    const auto menu = openTrayMenu(*icon);
    ASSERT_TRUE(menu) << "a right click on the tray icon opened no menu";
    expectDrawn(*menu, "tray-menu");
    desktop.keys("Escape");

    program.askToEnd();
    EXPECT_TRUE(endsCleanly(program));
}

// Show Main Screen is the menu's third item from the bottom (Exit, Hide Main Screen, Show Main Screen).
TEST_F(TrayProgramTest, ShowMainScreenBringsBackTheFrameHiddenAtTheStartByItsCloseBoxOrItsMinimiseBox) {
    ChildProcess& program = startBelltide();
    const auto icon = waitForTrayIcon();
    ASSERT_TRUE(icon) << "no tray icon appeared";
    const auto showMainScreen = [&](const std::string& hiddenBy) -> std::optional<WindowNumber> {
        chooseFromTrayMenu(*icon, "Up Up Up Return");
        const auto main = desktop.waitForWindow(kMainWindowTitle);
        EXPECT_TRUE(main) << "Show Main Screen left the frame hidden after " << hiddenBy;
        return main;
    };

    auto main = showMainScreen("the start in the tray");
    ASSERT_TRUE(main);
    expectSettled(*main, "shown-after-start");
    desktop.clickCloseBox(*main);
    ASSERT_TRUE(desktop.waitUntilGone(kMainWindowTitle)) << "the close box did not hide the frame";
    main = showMainScreen("its close box");
    ASSERT_TRUE(main);
    desktop.minimise(*main);
    ASSERT_TRUE(desktop.waitUntilGone(kMainWindowTitle)) << "the minimise box did not hide the frame";
    main = showMainScreen("its minimise box");
    ASSERT_TRUE(main);
    expectSettled(*main, "shown-after-minimise");

    program.askToEnd();
    EXPECT_TRUE(endsCleanly(program));
}

TEST_F(TrayProgramTest, AnAlarmOfTheDataFolderFiresWithItsSound) {
    // SDL's disk driver is a dummy that writes what it plays to a file: the sound is heard there.
    const auto heard = outputFolder() / "heard.raw";
    std::filesystem::remove(heard);
    ASSERT_TRUE(os::testing::writeTone(folder.path() / "tone.wav", {"wav", "pcm_s16le"}, 1.0));
    std::int32_t zozodNo = 0;
    {
        const fw::ProgramEnvironment environment({.data = folder.path(), .windowState = folder.path()},
                                                 kThreadFileObjects);
        RewriteRecTypes();
        zozodNo = testing_support::addAlarmDueIn(3, [](Alarms& alarm) {
            alarm.Action = static_cast<std::uint8_t>(ZozodAction::PlaySound);
            alarm.FgPlaySound = 1;
            alarm.SoundFile = "tone.wav";
            alarm.volume = 100;
        });
    }
    ASSERT_NE(zozodNo, 0);

    ChildProcess& program =
        startBelltide({"SDL_AUDIODRIVER=disk", "SDL_DISKAUDIOFILE=" + heard.string()});
    ASSERT_TRUE(waitForTrayIcon()) << "no tray icon appeared";
    std::vector<std::string> logged;
    waitFor([&] {
        const fw::ProgramEnvironment environment({.data = folder.path(), .windowState = folder.path()},
                                                 kThreadFileObjects);
        logged = testing_support::loggedTexts(zozodNo);
        return !logged.empty();
    }, kAlarmPatience);
    EXPECT_EQ(logged, std::vector<std::string>{"Play Sound"});
    EXPECT_TRUE(waitFor([&] {
        std::ifstream played(heard, std::ios::binary);
        return std::any_of(std::istreambuf_iterator<char>(played), std::istreambuf_iterator<char>(),
                           [](char sample) { return sample != 0; });
    }, kAlarmPatience)) << "nothing but silence reached the sound device";

    program.askToEnd();
    EXPECT_TRUE(endsCleanly(program));
}

TEST_F(TrayProgramTest, ASecondStartRaisesTheFirstCopyAndEnds) {
    ChildProcess& first = startBelltide();
    ASSERT_TRUE(waitForTrayIcon()) << "no tray icon appeared";

    ChildProcess& second = startBelltide();
    const auto told = desktop.waitForWindow(kAlreadyRunningTitle);
    ASSERT_TRUE(told) << "the second copy said nothing";
    ASSERT_TRUE(desktop.activate(*told)) << kAlreadyRunningTitle;
    expectDrawn(*told, "already-running");
    desktop.keys("Return");
    EXPECT_TRUE(endsCleanly(second));

    const auto main = desktop.waitForWindow(kMainWindowTitle);
    ASSERT_TRUE(main) << "the first copy's main window was not raised";
    expectSettled(*main, "main-raised");

    first.askToEnd();
    EXPECT_TRUE(endsCleanly(first));
}

TEST_F(TrayProgramTest, ASecondCopyAskedToEndWhileItsMessageWaitsEnds) {
    ChildProcess& first = startBelltide();
    ASSERT_TRUE(waitForTrayIcon()) << "no tray icon appeared";

    ChildProcess& second = startBelltide();
    ASSERT_TRUE(desktop.waitForWindow(kAlreadyRunningTitle)) << "the second copy said nothing";
    second.askToEnd();
    EXPECT_TRUE(endsCleanly(second)) << "the second copy waited for its OK";
    EXPECT_TRUE(desktop.windowsTitled(kMainWindowTitle).empty()) << "the first copy was raised without an OK";

    first.askToEnd();
    EXPECT_TRUE(endsCleanly(first));
}

} // namespace
} // namespace desktop_test
