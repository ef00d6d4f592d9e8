// The alarm form opened from the alarm list on a 1024x768 screen in a 14-point application font, larger than
// the screen has room for: it lies whole on the screen, its title bar included, on both pages and in each
// action's layout, and what does not fit scrolls inside it.
#include "settings/LoadSettings.h"
#include "tests/desktop/DesktopTest.h"
#include "tests/desktop/WindowLayout.h"


namespace desktop_test {
namespace {

constexpr const char* kListTitle = "Zozod List";
constexpr const char* kFormTitle = "Add New Zozod";

class AlarmFormOnASmallScreen : public DesktopTest {
protected:
    AlarmFormOnASmallScreen() : DesktopTest({.width = 1024, .height = 768}) {}

    void click(const std::string& title, const std::string& control) {
        const auto at = pointToClick(folder.path(), title, control);
        ASSERT_TRUE(at) << "no " << control << " in \"" << title << "\"";
        desktop.clickScreen(at->x(), at->y(), "1");
    }

    // Once the form shows the other page's button: its thread has switched pages, and takes what comes next
    // after it.
    void waitForButton(const std::string& control) {
        EXPECT_TRUE(waitFor([&] {
            const auto layout = requestLayout(folder.path());
            const WindowLayout* form = layout ? layout->find(kFormTitle) : nullptr;
            return form && form->control(control);
        })) << control << " never showed";
    }

    void expectWholeOnTheScreen(WindowNumber window, const std::string& after) {
        const auto layout = settledLayout(folder.path(), kFormTitle);
        ASSERT_TRUE(layout) << "no settled layout after " << after;
        WindowLayout form = *layout->find(kFormTitle);
        ASSERT_TRUE(takeFrameFromTheDesktop(form, desktop, window)) << "the form was never framed";
        EXPECT_TRUE(form.screen.contains(form.frame))
            << after << ": frame " << form.frame.width() << "x" << form.frame.height() << " at ("
            << form.frame.x() << "," << form.frame.y() << ")";
    }
};

TEST_F(AlarmFormOnASmallScreen, StaysWholeOnTheScreenInALargeFontThroughItsPagesAndActions) {
    useApplicationFont(14);
    // E-mail set up, so that the e-mail action shows its layout rather than a reminder to set it up.
    const SettingsFile settings(folder.path());
    WriteFirstRunSettings(settings);
    settings.write(AdminPreferences::SmtpServer, "mail.example.org");
    settings.write(AdminPreferences::SmtpPort, 25);
    settings.write(AdminPreferences::SenderAddress, "ann@example.org");
    ChildProcess& opener = startWindowOpener({"BrowseAlarms"});
    const auto list = desktop.waitForWindow(kListTitle);
    ASSERT_TRUE(list) << "the alarm list never showed";
    ASSERT_TRUE(desktop.activate(*list)) << kListTitle;
    click(kListTitle, "?NEWALARMBUTTON");
    const auto form = desktop.waitForWindow(kFormTitle);
    ASSERT_TRUE(form) << "New opened no alarm form";
    expectSettled(*form, "simple");
    expectWholeOnTheScreen(*form, "opening");

    click(kFormTitle, "?ADVBUTTON");
    waitForButton("?SIMPLEBUTTON");
    expectWholeOnTheScreen(*form, "Advanced");
    for (int action = 0; action <= 12; ++action) {
        const std::string radio = "?ALM:ACTION:RADIO" + std::to_string(action);
        click(kFormTitle, radio);
        expectWholeOnTheScreen(*form, radio);
    }
    expectSettled(*form, "advanced");
    click(kFormTitle, "?SIMPLEBUTTON");
    waitForButton("?ADVBUTTON");
    expectWholeOnTheScreen(*form, "Simple");

    ASSERT_TRUE(desktop.activate(*form)) << kFormTitle;
    desktop.keys("alt+F4");
    ASSERT_TRUE(desktop.waitUntilGone(kFormTitle)) << "the form stayed open";
    ASSERT_TRUE(desktop.activate(*list)) << kListTitle;
    desktop.keys("alt+F4");
    EXPECT_TRUE(endsCleanly(opener));
}

} // namespace
} // namespace desktop_test
