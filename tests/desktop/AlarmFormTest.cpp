// A daily alarm typed into the real alarm form by keyboard is stored in the data file, and the real program
// fires it when it is due.
#include "tests/desktop/DesktopTest.h"
#include "tests/desktop/TypedDailyAlarm.h"

#include "data/Alarms.h"
#include "data/ThreadFileObjects.h"
#include "data/ZozodLog.h"
#include "platform/framework/ProgramEnvironment.h"
#include "platform/store/DataFolder.h"
#include "platform/store/FileManager.h"
#include "tests/support/StoredAlarms.h"

#include <chrono>
#include <ctime>
#include <fstream>
#include <thread>

namespace desktop_test {
namespace {

// The window title the test waits for, which the form also writes as the description of its log
// entry on Post.
constexpr const char* kNewAlarmTitle = "Add New Zozod";

class AlarmFormOnDesktop : public DesktopTest {
protected:
    // The program environment exists just for this call, with both data and window state pointed
    // at the test's folder; the records are returned by value and outlive it.
    std::vector<Alarms> storedAlarms() const {
        const fw::ProgramEnvironment environment({.data = folder.path(), .windowState = folder.path()},
                                                 kThreadFileObjects);
        return testing_support::allStoredAlarms();
    }

    // Returns an empty list both when the log holds nothing and when the folder or key order
    // cannot be set, so callers must check the size before using an entry.
    std::vector<ZozodLog> logEntries() const {
        std::vector<ZozodLog> entries;
        if (!store::setDataFolder(folder.path()))
            return entries;
        store::FileManager<ZozodLog> log(ZozodLog::layout());
        if (log.setOrder(ZozodLog::KEYLogDateLogTime) != store::Status::Ok)
            return entries;
        // Walks the log in date and time order until any status other than Ok, so an error ends
        // the list just as the last record does.
        while (log.next() == store::Status::Ok)
            entries.push_back(log.record());
        return entries;
    }
};

TEST_F(AlarmFormOnDesktop, ADailyAlarmTypedInIsStoredAndFires) {
    // The temporary stream closes at the end of this statement, so the settings are on disk before
    // the opener starts.
    std::ofstream(folder.path() / "dalmoalarm.ini") << "[AdminPreferences]\r\n24HourClock=1\r\n";
    ChildProcess& opener = startWindowOpener({"UpdateAlarms"});
    const auto form = desktop.waitForWindow(kNewAlarmTitle);
    ASSERT_TRUE(form) << "the alarm form never showed";
    ASSERT_TRUE(desktop.activate(*form)) << kNewAlarmTitle;
    expectSettled(*form, "new-alarm");

    const LocalMinute at = typeDailyAlarm(desktop, "Stand up and stretch");
    expectSettled(*form, "new-alarm-typed");
    desktop.keys("alt+p");
    ASSERT_TRUE(desktop.waitUntilGone(kNewAlarmTitle)) << "Post left the form open";
    EXPECT_TRUE(endsCleanly(opener));

    const auto alarms = storedAlarms();
    ASSERT_EQ(alarms.size(), 1u);
    const Alarms& alarm = alarms.front();
    const auto added = logEntries();
    ASSERT_EQ(added.size(), 1u) << "the form logs the new alarm";
    EXPECT_EQ(added.front().LogDesc.str(), "Add New Zozod");
    EXPECT_EQ(alarm.Note.str(), "Stand up and stretch");
    EXPECT_EQ(alarm.RecurType, 3) << "daily";
    EXPECT_EQ(alarm.AtTime, core::makeTime(at.hour, at.minute));
    EXPECT_NE(alarm.NextZozodDate, 0);

    ChildProcess& program = startBelltide();
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(150);
    std::vector<ZozodLog> fired;
    while (fired.empty() && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::seconds(2));
        // The entry written at Post is skipped by its description; otherwise the loop could take
        // the adding of the alarm for its firing.
        for (const ZozodLog& entry : logEntries())
            if (entry.ZozodNo == alarm.ZozodNo && entry.LogDesc.str() != "Add New Zozod")
                fired.push_back(entry);
    }
    ASSERT_FALSE(fired.empty()) << "the alarm never fired";
    // Read into a new list because alarm still refers into the first one, whose date is the
    // baseline: due on day N, the stored record must now say N + 1.
    const auto moved = storedAlarms();
    ASSERT_EQ(moved.size(), 1u);
    EXPECT_EQ(moved.front().NextZozodDate, alarm.NextZozodDate + 1) << "a daily alarm moves on a day";
    // A stop request is SIGTERM, so the program has to handle it and exit with 0; dying from the
    // signal would give 128 + 15 = 143 and fail.
    program.askToEnd();
    EXPECT_TRUE(endsCleanly(program));
}

} // namespace
} // namespace desktop_test
