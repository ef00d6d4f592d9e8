// A user of the real program with 37 alarms: the alarm list inside the main window shows every row its
// height has room for and a scroll bar beside them; dragging its thumb to the bottom, or clicking below the
// thumb and then its lower arrow, brings the last alarm into view, and a double-click on it opens it in the
// form.
#include "tests/desktop/DesktopTest.h"
#include "tests/desktop/ScreenChecks.h"

#include "data/ThreadFileObjects.h"
#include "platform/core/Clock.h"
#include "platform/framework/ProgramEnvironment.h"
#include "tests/support/LoggedTexts.h"
#include "tests/support/StoredAlarms.h"
#include "ui/main/Main.h"
#include "ui/main/RewriteRecTypes.h"

#include <QColor>

#include <algorithm>
#include <chrono>
#include <thread>

namespace desktop_test {
namespace {

constexpr int kAlarms = 37;
constexpr const char* kChangeAlarmTitle = "Modify Zozod";

// Where the list shows on a screenshot of the main window, found from its highlighted row: the rows' band
// across, each row's height, and the room the rows have down to the list's lower edge.
struct ShownList {
    int left = 0; // the highlighted row's first and last pixel across
    int right = 0;
    int rowTop = 0; // the highlighted row's lines
    int rowBottom = 0;

    int rowHeight() const { return rowBottom - rowTop + 1; }
};

bool sameColour(QRgb a, QRgb b) {
    return qAbs(qRed(a) - qRed(b)) + qAbs(qGreen(a) - qGreen(b)) + qAbs(qBlue(a) - qBlue(b)) < 24;
}

std::optional<ShownList> findList(const QImage& shot) {
    const auto middle = highlightedRow(shot);
    if (!middle) {
        return std::nullopt;
    }
    const QImage image = shot.convertToFormat(QImage::Format_RGB32);
    const QRgb mark = image.pixel(*middle);
    ShownList list;
    // The first and last highlighted pixel of the row, its texts between them.
    const auto markedAt = [&](int x) {
        for (int down = -2; down <= 2; ++down) {
            if (sameColour(image.pixel(x, middle->y() + down), mark)) {
                return true;
            }
        }
        return false;
    };
    list.left = 0;
    while (list.left < middle->x() && !markedAt(list.left)) {
        ++list.left;
    }
    list.right = image.width() - 1;
    while (list.right > middle->x() && !markedAt(list.right)) {
        --list.right;
    }
    // Down and up the highlight near its right end, where no text lies.
    const int x = list.right - 2;
    list.rowTop = list.rowBottom = middle->y();
    while (list.rowTop > 0 && sameColour(image.pixel(x, list.rowTop - 1), mark)) {
        --list.rowTop;
    }
    while (list.rowBottom + 1 < image.height() && sameColour(image.pixel(x, list.rowBottom + 1), mark)) {
        ++list.rowBottom;
    }
    return list;
}

// The last line of the list's white rows area: down the column right of the rows' texts (the stretched last
// column ends there, blank) until the list's frame or scroll bar.
int roomBottom(const QImage& shot, const ShownList& list, int fromY) {
    const QImage image = shot.convertToFormat(QImage::Format_RGB32);
    const int x = list.right - 2;
    int y = fromY;
    while (y + 1 < image.height() && sameColour(image.pixel(x, y + 1), qRgb(255, 255, 255))) {
        ++y;
    }
    return y;
}

class AlarmListScrollBar : public DesktopTest {
protected:
    void SetUp() override {
        DesktopTest::SetUp();
        const fw::ProgramEnvironment environment({.data = folder.path(), .windowState = folder.path()},
                                                 kThreadFileObjects);
        RewriteRecTypes();
        const core::DayNumber first = core::makeDate(1, 1, 2090);
        for (int i = 1; i <= kAlarms; ++i) {
            numbers.push_back(
                testing_support::addAlarmAt({first + i, core::makeTime(9, 0)}, [i](Alarms& alarm) {
                    alarm.Note = "Alarm " + std::to_string(i);
                    alarm.ActionDesc = "Pop Up Message";
                    alarm.RecurrenceDesc = "Once";
                }));
        }
    }

    // Changes of the alarm posted from its form, as the alarm log has them.
    std::vector<std::string> logged(std::int32_t zozodNo) const {
        const fw::ProgramEnvironment environment({.data = folder.path(), .windowState = folder.path()},
                                                 kThreadFileObjects);
        return testing_support::loggedTexts(zozodNo);
    }

    // The row on the list's last line, double-clicked, posted unchanged from its form. (Enter on the list
    // moves the focus on, as in every window.)
    void openAndPostLastLine(WindowNumber main, const ShownList& list, int lastLineMiddle,
                             const std::string& name) {
        desktop.click(main, (list.left + list.right) / 2, lastLineMiddle);
        expectSettled(main, name + "-row-clicked");
        desktop.doubleClick(main, (list.left + list.right) / 2, lastLineMiddle);
        const auto form = desktop.waitForWindow(kChangeAlarmTitle);
        ASSERT_TRUE(form) << "the double-click opened no form";
        ASSERT_TRUE(desktop.activate(*form)) << kChangeAlarmTitle;
        expectSettled(*form, name + "-form");
        desktop.keys("alt+p");
        ASSERT_TRUE(desktop.waitUntilGone(kChangeAlarmTitle)) << "Post left the form open";
    }

    // Waits until the alarm's log holds that many changes from the form.
    bool waitUntilChanged(std::int32_t zozodNo, long count) const {
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        const auto changes = [&] {
            const auto texts = logged(zozodNo);
            return std::count(texts.begin(), texts.end(), std::string(kChangeAlarmTitle));
        };
        while (changes() < count) {
            if (std::chrono::steady_clock::now() > until) {
                return false;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
        }
        return true;
    }

    std::vector<std::int32_t> numbers;
};

TEST_F(AlarmListScrollBar, EveryRowThatFitsShowsAndTheScrollBarBringsTheLastAlarmIntoView) {
    ChildProcess& program = startBelltide();
    const auto main = desktop.waitForWindow(kMainWindowTitle, true);
    ASSERT_TRUE(main) << "the main window never came";
    ASSERT_TRUE(desktop.activate(*main)) << kMainWindowTitle;
    // Settled: Main restored from the taskbar is moved into its place a moment after it first shows.
    const QImage top =
        expectSettled(*main, "list-top", [](const QImage& shot) { return findList(shot).has_value(); });
    const auto list = findList(top);
    ASSERT_TRUE(list) << "no highlighted row in the list";

    // End: the last alarm highlighted on the last line; below it less room than a row.
    desktop.keys("End");
    const QImage end = expectShown(*main, "list-end", [&](const QImage& shot) {
        const auto found = findList(shot);
        return found && found->rowTop > list->rowTop;
    });
    const auto last = findList(end);
    ASSERT_TRUE(last);
    const int shownRows = (last->rowTop - list->rowTop) / list->rowHeight() + 1;
    const int rowsBottom = roomBottom(end, *last, last->rowBottom);
    const int room = rowsBottom - last->rowBottom;
    EXPECT_LT(room, list->rowHeight()) << shownRows << " rows show with " << room << " pixels to spare";
    EXPECT_GE(shownRows, 5);

    // The scroll bar right of the rows: its thumb dragged from the top to the bottom.
    desktop.keys("Home");
    expectShown(*main, "list-home", [&](const QImage& shot) {
        const auto found = findList(shot);
        return found && found->rowTop == list->rowTop;
    });
    const int barX = list->right + 8;
    desktop.drag(*main, QPoint(barX, list->rowTop + 20), QPoint(barX, last->rowBottom + list->rowHeight()));
    const QImage dragged = expectSettled(*main, "dragged-to-the-bottom");
    EXPECT_TRUE(differ(top, dragged)) << "the drag moved no page";
    openAndPostLastLine(*main, *list, (last->rowTop + last->rowBottom) / 2, "dragged");
    EXPECT_TRUE(waitUntilChanged(numbers.back(), 1)) << "the form did not show the last alarm";

    // Clicks below the thumb, from the top, page by page to the end.
    ASSERT_TRUE(desktop.activate(*main)) << kMainWindowTitle;
    desktop.keys("Home");
    expectShown(*main, "list-home-again", [&](const QImage& shot) {
        const auto found = findList(shot);
        return found && found->rowTop == list->rowTop;
    });
    // Just above the bar's lower arrow, where the page area lies below the thumb until the last page.
    const int belowThumb = rowsBottom - 20;
    const int pages = (kAlarms + shownRows - 1) / shownRows;
    for (int i = 0; i < pages; ++i) {
        desktop.click(*main, barX, belowThumb);
        expectSettled(*main, "clicked-below-the-thumb-" + std::to_string(i + 1));
    }
    // The lower arrow: one row on, where the thumb left too little page area below it for a click.
    desktop.click(*main, barX, rowsBottom - 4);
    expectSettled(*main, "clicked-the-lower-arrow");
    openAndPostLastLine(*main, *list, (last->rowTop + last->rowBottom) / 2, "clicked");
    EXPECT_TRUE(waitUntilChanged(numbers.back(), 2)) << "the form did not show the last alarm";

    program.askToEnd();
    EXPECT_TRUE(endsCleanly(program));
}

} // namespace
} // namespace desktop_test
