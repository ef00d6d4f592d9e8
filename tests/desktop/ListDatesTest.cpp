// The lists as the renderer draws them show a date of 0, "no date", empty: an alarm's end of validity, a
// to-do item's due and added dates, a holiday's and a log entry's date.
#include "data/Holidays.h"
#include "data/ThreadFileObjects.h"
#include "data/ToDoItems.h"
#include "data/ZozodLog.h"
#include "platform/core/Clock.h"
#include "platform/framework/ProgramEnvironment.h"
#include "tests/desktop/DesktopTest.h"
#include "tests/desktop/WindowLayout.h"
#include "tests/support/StoredAlarms.h"
#include "ui/main/RewriteRecTypes.h"

#include <chrono>
#include <thread>

namespace desktop_test {
namespace {

// Stores one record with a date of 0 in each of four data files, then opens the four lists over
// them and reads back what each shows in its date columns. The records go into the test's own
// folder before the opener starts. Every record carries the same marker text, by which its row is
// found again in the layout requested through that folder. The table of date cells drives the
// checks, and the windows are closed only after the last one.
constexpr const char* kUndated = "Undated";

// A list's date column, in the row that holds kUndated.
struct DateCell {
    const char* procedure;
    const char* title;
    const char* heading;
};

// The to-do list has two date columns and so two entries; both are read from the same open window.
const DateCell kDateCells[] = {
    {"BrowseAlarms", "Zozod List", "Valid To"},
    {"BrowseToDoList", "To Do List", "Date Due"},
    {"BrowseToDoList", "To Do List", "Date Added"},
    {"BrowseHolidays", "Browse Holidays", "Holiday Date"},
    {"BrowseLog", "Browse the ZozodLog File", "Log Date"},
};

class ListDates : public DesktopTest {
protected:
    // Returns void because the ASSERT macros leave the function with a plain return. The
    // environment is local, so it is gone again before the test starts the opener.
    void addUndatedRecords() {
        const fw::ProgramEnvironment environment({.data = folder.path(), .windowState = folder.path()},
                                                 kThreadFileObjects);
        RewriteRecTypes();
        ASSERT_NE(testing_support::addAlarmAt({core::today() + 1, core::makeTime(9, 0)},
                                              [](Alarms& alarm) {
                                                  alarm.ToDate = 0;
                                                  alarm.Note = kUndated;
                                              }),
                  0);
        auto& items = Access<ToDoItems>();
        ASSERT_EQ(items.primeRecord(), store::Status::Ok);
        items.record().DateDue = 0;
        items.record().Priority = "N";
        items.record().Note = kUndated;
        ASSERT_EQ(items.insert(), store::Status::Ok);
        Access<Holidays>().record() = Holidays{0, kUndated};
        ASSERT_EQ(Access<Holidays>().insert(), store::Status::Ok);
        auto& log = Access<ZozodLog>();
        ASSERT_EQ(log.primeRecord(), store::Status::Ok);
        log.record().LogDate = 0;
        log.record().LogTime = core::makeTime(9, 0);
        log.record().LogDesc = kUndated;
        ASSERT_EQ(log.insert(), store::Status::Ok);
    }

    // The cell under the heading in the row of the list that holds kUndated, once the window shows that row.
    std::optional<std::string> cellOfUndatedRow(const DateCell& wanted) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (std::chrono::steady_clock::now() < until) {
            const auto layout = requestLayout(folder.path());
            const WindowLayout* window = layout ? layout->find(wanted.title) : nullptr;
            // With no layout or no such window yet, the loop runs over an empty vector and the
            // next round asks again.
            for (const ShownControl& control : window ? window->controls : std::vector<ShownControl>{}) {
                if (const auto cell = cellIn(control, wanted.heading)) {
                    return cell;
                }
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        return std::nullopt;
    }

private:
    // Takes one control at a time, since row numbers are compared only within a single list. The
    // marker's cell gives the row, then the heading picks the cell in it: a marker in row 2 leads
    // to the row 2 cell under "Date Due".
    static std::optional<std::string> cellIn(const ShownControl& list, const std::string& heading) {
        for (const ShownCell& marked : list.cells) {
            if (marked.text.text != kUndated) {
                continue;
            }
            for (const ShownCell& cell : list.cells) {
                if (cell.row == marked.row && cell.heading == heading) {
                    return cell.text.text;
                }
            }
        }
        return std::nullopt;
    }
};

TEST_F(ListDates, ADateOfZeroShowsEmptyInEveryList) {
    addUndatedRecords();
    ChildProcess& opener =
        startWindowOpener({"BrowseAlarms", "BrowseToDoList", "BrowseHolidays", "BrowseLog"});
    for (const DateCell& wanted : kDateCells) {
        SCOPED_TRACE(wanted.heading);
        const auto shown = desktop.waitForWindow(wanted.title);
        ASSERT_TRUE(shown);
        ASSERT_TRUE(desktop.activate(*shown)) << wanted.title;
        expectSettled(*shown, wanted.procedure);
        EXPECT_EQ(cellOfUndatedRow(wanted), std::optional<std::string>(""));
    }
    // Names each window once, unlike the table: a second "To Do List" would wait for a window
    // already closed.
    for (const char* title : {"Zozod List", "To Do List", "Browse Holidays", "Browse the ZozodLog File"}) {
        const auto shown = desktop.waitForWindow(title);
        ASSERT_TRUE(shown);
        ASSERT_TRUE(desktop.activate(*shown)) << title;
        desktop.keys("alt+F4");
        ASSERT_TRUE(desktop.waitUntilGone(title)) << title;
    }
    EXPECT_TRUE(endsCleanly(opener));
}

} // namespace
} // namespace desktop_test
