// A user closes a new alarm form the moment it shows, with one Alt+F4: the form closes, whether the alarm list
// opened it or Main's menu, and nothing is stored or logged.
#include "tests/desktop/DesktopTest.h"
#include "tests/desktop/WindowLayout.h"

#include "data/ThreadFileObjects.h"
#include "data/ZozodLog.h"
#include "platform/framework/ProgramEnvironment.h"
#include "tests/support/StoredAlarms.h"

namespace desktop_test {
namespace {

constexpr const char* kListTitle = "Zozod List";
constexpr const char* kFormTitle = "Add New Zozod";
// Long enough for a form's thread on a loaded machine; a press that reached nobody never closes it.
constexpr std::chrono::seconds kClosePatience{10};

class NewAlarmFormClosing : public DesktopTest {
protected:
    // How many alarms and log entries the data folder holds.
    std::pair<std::size_t, std::size_t> storedCounts() const {
        const fw::ProgramEnvironment environment({.data = folder.path(), .windowState = folder.path()},
                                                 kThreadFileObjects);
        return {testing_support::allStoredAlarms().size(),
                testing_support::allStoredRecords<ZozodLog>(ZozodLog::KEYLogDateLogTime).size()};
    }

    // The new alarm the form stored as it opened is gone again once its thread has taken the close.
    testing::AssertionResult unchanged(std::pair<std::size_t, std::size_t> before) const {
        std::pair<std::size_t, std::size_t> now;
        if (waitFor([&] { return (now = storedCounts()) == before; })) {
            return testing::AssertionSuccess();
        }
        return testing::AssertionFailure() << now.first << " alarms and " << now.second << " log entries, "
                                           << before.first << " and " << before.second << " before";
    }

    // One Alt+F4 as soon as the form has the keyboard: it closes.
    void closeWithOneAltF4(WindowNumber form) {
        ASSERT_TRUE(desktop.activate(form)) << kFormTitle;
        desktop.keys("alt+F4");
        if (!desktop.waitUntilGone(kFormTitle, kClosePatience)) {
            ADD_FAILURE() << "one Alt+F4 left the form open";
            (void)desktop.screenshot(form, outputFolder() / "left-open.png");
        }
    }
};

TEST_F(NewAlarmFormClosing, OneAltF4ClosesTheFormTheListsNewOpened) {
    const auto before = storedCounts();
    ChildProcess& opener = startWindowOpener({"BrowseAlarms"});
    const auto list = desktop.waitForWindow(kListTitle);
    ASSERT_TRUE(list) << "the alarm list never showed";
    ASSERT_TRUE(desktop.activate(*list)) << kListTitle;
    const auto insert = pointToClick(folder.path(), kListTitle, "?NEWALARMBUTTON");
    ASSERT_TRUE(insert) << "the list shows no New";
    desktop.clickScreen(insert->x(), insert->y(), "1");
    const auto form = desktop.waitForWindow(kFormTitle);
    ASSERT_TRUE(form) << "New opened no alarm form";
    closeWithOneAltF4(*form);

    EXPECT_TRUE(unchanged(before));
    ASSERT_TRUE(desktop.activate(*list)) << kListTitle;
    desktop.keys("alt+F4");
    EXPECT_TRUE(endsCleanly(opener));
}

TEST_F(NewAlarmFormClosing, OneAltF4ClosesTheFormMainsMenuOpened) {
    const auto before = storedCounts();
    ChildProcess& program = startBelltide();
    const auto form = openFromMainMenu("alt+z a", kFormTitle);
    ASSERT_TRUE(form) << "Main's Zozod > Add opened no alarm form";
    closeWithOneAltF4(*form);

    EXPECT_TRUE(unchanged(before));
    program.askToEnd();
    EXPECT_TRUE(endsCleanly(program));
}

} // namespace
} // namespace desktop_test
