// The alarm list opened on its own on a 1024x768 screen in a 14-point application font, wider than the screen
// as declared: it opens whole on the screen, its list and every button inside its client area, none reached
// only by scrolling the window sideways.
#include "settings/LoadSettings.h"
#include "tests/desktop/DesktopTest.h"
#include "tests/desktop/WindowLayout.h"

namespace desktop_test {
namespace {

constexpr const char* kListTitle = "Zozod List";

class AlarmListOnASmallScreen : public DesktopTest {
protected:
    AlarmListOnASmallScreen() : DesktopTest({.width = 1024, .height = 768}) {}
};

TEST_F(AlarmListOnASmallScreen, OpensWithItsListAndEveryButtonInsideTheScreenInALargeFont) {
    useApplicationFont(14);
    WriteFirstRunSettings(SettingsFile(folder.path()));
    ChildProcess& opener = startWindowOpener({"BrowseAlarms"});
    const auto list = desktop.waitForWindow(kListTitle);
    ASSERT_TRUE(list) << "the alarm list never showed";
    ASSERT_TRUE(desktop.activate(*list)) << kListTitle;
    expectSettled(*list, "list");
    const auto layout = settledLayout(folder.path(), kListTitle);
    ASSERT_TRUE(layout) << "no settled layout of the list";
    WindowLayout shown = *layout->find(kListTitle);
    ASSERT_TRUE(takeFrameFromTheDesktop(shown, desktop, *list)) << "the list was never framed";

    EXPECT_TRUE(shown.screen.contains(shown.frame))
        << "frame " << shown.frame.width() << "x" << shown.frame.height() << " at (" << shown.frame.x() << ","
        << shown.frame.y() << ")";
    for (const std::string name : {"?BROWSE:1", "?COPYRECORD", "?NEWALARMBUTTON", "?MODIFYRECORD", "?DELETE:2",
                                   "?CLOSEBUTTON", "?TESTALARMBUT", "?QUERY", "?FINDALARMBUT"}) {
        const ShownControl* control = shown.control(name);
        ASSERT_TRUE(control) << name << " not shown";
        EXPECT_TRUE(shown.inside.contains(control->rect))
            << name << " at (" << control->rect.x() << "," << control->rect.y() << ") "
            << control->rect.width() << "x" << control->rect.height() << ", the window's inside "
            << shown.inside.width() << "x" << shown.inside.height() << " at (" << shown.inside.x() << ","
            << shown.inside.y() << ")";
    }

    desktop.keys("alt+F4");
    EXPECT_TRUE(endsCleanly(opener));
}

} // namespace
} // namespace desktop_test
