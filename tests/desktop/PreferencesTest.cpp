// Preferences through the real program: opened from Main's Tools menu, the alternate-row colour chosen in the
// colour dialog, saved, and found in the settings file.
#include "tests/desktop/DesktopTest.h"

#include "settings/SettingsFile.h"
#include "tests/desktop/ScreenChecks.h"

namespace desktop_test {
namespace {

constexpr const char* kPreferencesTitle = "Preferences";
constexpr const char* kColourTitle = "Select A Color";
// Where the General tab shows "Green Bar Colour On Browse (Click to change)", inside the window.
constexpr int kGreenBarX = 250;
constexpr int kGreenBarY = 355;

TEST_F(DesktopTest, GreenBarColourChosenInPreferencesIsSaved) {
    ChildProcess& program = startBelltide();
    const auto preferences = openFromMainMenu("alt+t p", kPreferencesTitle);
    ASSERT_TRUE(preferences) << "Tools > Preferences opened nothing";
    ASSERT_TRUE(desktop.activate(*preferences)) << kPreferencesTitle;
    const QImage before = expectDrawn(*preferences, "preferences");

    desktop.click(*preferences, kGreenBarX, kGreenBarY);
    const auto colours = desktop.waitForWindow(kColourTitle);
    ASSERT_TRUE(colours) << "the colour area opened no colour dialog";
    ASSERT_TRUE(desktop.activate(*colours)) << kColourTitle;
    expectDrawn(*colours, "colour-dialog");
    desktop.keys("alt+h ctrl+a");
    desktop.type("#a0c0e0");
    desktop.keys("Return");
    ASSERT_TRUE(desktop.waitUntilGone(kColourTitle));
    ASSERT_TRUE(desktop.activate(*preferences)) << kPreferencesTitle;
    expectShown(*preferences, "colour-chosen", [&](const QImage& shown) { return static_cast<bool>(differ(before, shown)); });

    desktop.keys("alt+s");
    ASSERT_TRUE(desktop.waitUntilGone(kPreferencesTitle));
    // Blue in bits 16-23, red in 0-7.
    EXPECT_EQ(SettingsFile(folder.path()).read(AdminPreferences::GreenBarColour), std::to_string(0xE0C0A0));
    program.askToEnd();
    EXPECT_TRUE(endsCleanly(program));
}

} // namespace
} // namespace desktop_test
