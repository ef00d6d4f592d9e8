// A user of the real program on a 1280x900 screen adds a daily alarm from the alarm list that shows inside
// the main window: the form fits the screen, the alarm typed in by keyboard shows in the list, and it fires.
#include "tests/desktop/DesktopTest.h"
#include "tests/desktop/ScreenChecks.h"
#include "tests/desktop/TypedDailyAlarm.h"

#include "data/ThreadFileObjects.h"
#include "platform/core/Clock.h"
#include "platform/framework/ProgramEnvironment.h"
#include "settings/SettingsFile.h"
#include "settings/SettingsKeys.h"
#include "tests/support/LoggedTexts.h"
#include "tests/support/StoredAlarms.h"
#include "ui/main/DisplayZozod.h"
#include "ui/main/Main.h"

#include <chrono>
#include <thread>

namespace desktop_test {
namespace {

constexpr const char* kNewAlarmTitle = "Add New Zozod";
constexpr const char* kChangeAlarmTitle = "Modify Zozod";
// A minute, and the engine's own second or two, after the alarm was posted.
constexpr std::chrono::seconds kFirePatience{150};

class NewAlarmFromTheList : public DesktopTest {
protected:
    NewAlarmFromTheList() : DesktopTest({.width = 1280, .height = 900}) {}

    // What the data folder holds, read as the program reads it, while the program runs.
    std::vector<Alarms> storedAlarms() const {
        const fw::ProgramEnvironment environment({.data = folder.path(), .windowState = folder.path()},
                                                 kThreadFileObjects);
        return testing_support::allStoredAlarms();
    }

    std::vector<std::string> logged(std::int32_t zozodNo) const {
        const fw::ProgramEnvironment environment({.data = folder.path(), .windowState = folder.path()},
                                                 kThreadFileObjects);
        return testing_support::loggedTexts(zozodNo);
    }

    struct ShownNote {
        WindowNumber window = 0;
        std::string caption;
    };

    // The note of an alarm due at `due`: its caption is the minute it opened in, that one or the next.
    std::optional<ShownNote> noteOf(core::DateTime due) const {
        for (auto until = std::chrono::steady_clock::now() + std::chrono::seconds(15);
             std::chrono::steady_clock::now() < until;
             std::this_thread::sleep_for(std::chrono::milliseconds(200)))
            for (int late = 0; late < 2; ++late) {
                const std::string caption =
                    PopUpNoteCaption(core::addHundredths(due, late * core::kHundredthsPerMinute));
                for (const WindowNumber note : desktop.windowsTitled(caption))
                    return ShownNote{note, caption};
            }
        return std::nullopt;
    }

    // The share of the image's pixels that have that colour.
    static double shareOf(const QImage& image, QRgb colour) {
        std::int64_t same = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                same += image.pixel(x, y) == colour ? 1 : 0;
        return image.isNull() ? 0.0 : static_cast<double>(same) / (image.width() * image.height());
    }

    // The whole window on the screen: nothing of it cut off at an edge.
    testing::AssertionResult onScreen(WindowNumber window) const {
        const QRect shown = desktop.geometry(window);
        if (QRect(0, 0, 1280, 900).contains(shown))
            return testing::AssertionSuccess();
        return testing::AssertionFailure() << "the window lies at " << shown.x() << "," << shown.y()
                                           << " size " << shown.width() << "x" << shown.height();
    }
};

TEST_F(NewAlarmFromTheList, ADailyAlarmTypedIntoTheFormShowsInTheListAndFires) {
    SettingsFile(folder.path()).write(AdminPreferences::TwentyFourHourClock, 1);
    ChildProcess& program = startBelltide();
    const auto main = desktop.waitForWindow(kMainWindowTitle, true);
    ASSERT_TRUE(main) << "the main window never came";
    ASSERT_TRUE(desktop.activate(*main)) << kMainWindowTitle;
    ASSERT_TRUE(desktop.waitForWindow(kMainWindowTitle));
    const QImage empty = expectSettled(*main, "list-empty");
    EXPECT_FALSE(highlightedRow(empty)) << "a new data folder lists no alarm";

    // Main's Zozod menu, whose Add presses the list's New button.
    const auto form = openFromMainMenu("alt+z a", kNewAlarmTitle);
    ASSERT_TRUE(form) << "New opened no form";
    ASSERT_TRUE(desktop.activate(*form)) << kNewAlarmTitle;
    expectSettled(*form, "form-simple");
    EXPECT_TRUE(onScreen(*form));

    const LocalMinute at = typeDailyAlarm(desktop, "Water the plants");
    expectSettled(*form, "form-typed");
    desktop.keys("alt+p");
    ASSERT_TRUE(desktop.waitUntilGone(kNewAlarmTitle)) << "Post left the form open";

    const auto alarms = storedAlarms();
    ASSERT_EQ(alarms.size(), 1u);
    const Alarms& alarm = alarms.front();
    EXPECT_EQ(alarm.Note.str(), "Water the plants");
    EXPECT_EQ(alarm.RecurType, 3) << "daily";
    EXPECT_EQ(alarm.AtTime, core::makeTime(at.hour, at.minute));
    EXPECT_EQ(logged(alarm.ZozodNo), std::vector<std::string>{"Add New Zozod"});
    const QImage listed = expectShown(*main, "list-with-alarm",
                                      [](const QImage& shot) { return highlightedRow(shot).has_value(); });
    EXPECT_TRUE(differ(empty, listed));

    std::vector<std::string> seen;
    const auto deadline = std::chrono::steady_clock::now() + kFirePatience;
    while (seen.size() < 2 && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::seconds(1));
        seen = logged(alarm.ZozodNo);
    }
    ASSERT_EQ(seen.size(), 2u) << "the alarm never fired";
    EXPECT_EQ(seen.back(), "Display Note");
    const auto moved = storedAlarms();
    ASSERT_EQ(moved.size(), 1u);
    EXPECT_EQ(moved.front().NextZozodDate, alarm.NextZozodDate + 1) << "a daily alarm moves on a day";

    // Its note's Edit opens the alarm in the form over the note; Cancel closes both.
    const auto note = noteOf({alarm.NextZozodDate, alarm.AtTime});
    ASSERT_TRUE(note) << "the alarm's note never showed";
    ASSERT_TRUE(desktop.activate(note->window)) << "the alarm's note";
    const QImage noteShown = expectSettled(note->window, "note");
    desktop.keys("alt+e");
    const auto edit = desktop.waitForWindow(kChangeAlarmTitle);
    ASSERT_TRUE(edit) << "Edit opened no form";
    expectSettled(*edit, "edit-from-note");
    EXPECT_TRUE(onScreen(*edit));
    const QImage noteCovered = desktop.screenshot(note->window, outputFolder() / "note-under-form.png");
    EXPECT_LT(shareOf(noteCovered, noteShown.pixel(noteShown.width() / 2, noteShown.height() / 3)), 0.5)
        << "the form opened behind its note";
    desktop.keys("alt+c");
    EXPECT_TRUE(desktop.waitUntilGone(kChangeAlarmTitle));
    EXPECT_TRUE(desktop.waitUntilGone(note->caption)) << "the note stays open after its Edit";

    program.askToEnd();
    EXPECT_TRUE(endsCleanly(program));
}

} // namespace
} // namespace desktop_test
