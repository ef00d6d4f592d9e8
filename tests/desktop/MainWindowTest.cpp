// Main as a user first sees it at its opening size: whole on the screen in a large font, every toolbar button
// shows (the last one, Exit, is clicked where it shows), and its menus draw their separators as bare lines.
#include "tests/desktop/DesktopTest.h"

#include "ui/main/Main.h"

#include <QColor>

#include <algorithm>
#include <map>

namespace desktop_test {
namespace {

constexpr const char* kProgramClass = "belltide";
constexpr const char* kExitQuestionTitle = "Exit Dalmo Zozod";
constexpr int kToolbarRows = 90; // pixels from the top of Main's inside: the menu bar and the toolbar

bool isSignRed(QColor c) {
    return c.red() > 150 && c.green() < 90 && c.blue() < 90;
}

bool isTextDark(QColor c) {
    return c.lightness() < 140;
}

// The rows of a menu where a separator's thin line runs across the middle half of it (a highlighted item's
// band is as high as the item).
std::vector<int> separatorRows(const QImage& menu) {
    std::map<QRgb, int> counts;
    for (int y = 0; y < menu.height(); ++y)
        for (int x = 0; x < menu.width(); ++x)
            ++counts[menu.pixel(x, y)];
    const QColor background(
        std::max_element(counts.begin(), counts.end(), [](auto& a, auto& b) { return a.second < b.second; })->first);
    // A grey line, one shade from end to end (a highlighted item is coloured, a text's row uneven).
    const auto across = [&](int y) {
        const QColor first = menu.pixelColor(menu.width() / 4, y);
        for (int x = menu.width() / 4; x < menu.width() * 3 / 4; ++x) {
            const QColor c = menu.pixelColor(x, y);
            if (std::abs(c.lightness() - background.lightness()) <= 8 || c.hslSaturation() > 40 ||
                std::abs(c.lightness() - first.lightness()) > 10)
                return false;
        }
        return true;
    };
    constexpr int kThinnest = 3;
    std::vector<int> rows;
    for (int y = 0; y < menu.height();) {
        int end = y;
        while (end < menu.height() && across(end))
            ++end;
        constexpr int kBorder = 4; // the menu's own frame
        if (end > y && end - y <= kThinnest && y >= kBorder && end <= menu.height() - kBorder)
            for (int row = y; row < end; ++row)
                rows.push_back(row);
        y = std::max(end, y + 1);
    }
    return rows;
}

class MainWindowTest : public DesktopTest {
protected:
    // Main shown, as activating it from the taskbar shows it.
    std::optional<WindowNumber> showMain() {
        const auto main = desktop.waitForWindow(kMainWindowTitle, true);
        if (!main || !desktop.activate(*main)) {
            return std::nullopt;
        }
        return desktop.waitForWindow(kMainWindowTitle);
    }

};

// Shown from the taskbar in a 14-point application font, Main lies whole on the screen, its frame included.
TEST_F(MainWindowTest, MainShowsWholeOnTheScreenInA14PointFont) {
    useApplicationFont(14);
    ChildProcess& program = startBelltide();
    const auto main = showMain();
    ASSERT_TRUE(main) << "Main never showed";
    expectSettled(*main, "main-14pt");
    const auto frame = desktop.waitForFrame(*main);
    ASSERT_TRUE(frame) << "Main was never framed";
    const QRect screen = desktop.screen();
    EXPECT_TRUE(screen.contains(*frame)) << "frame " << frame->width() << "x" << frame->height() << " at ("
                                         << frame->x() << "," << frame->y() << ") on a screen of "
                                         << screen.width() << "x" << screen.height();

    program.askToEnd();
    EXPECT_TRUE(endsCleanly(program));
}

TEST_F(MainWindowTest, EveryToolbarButtonShowsAtTheOpeningSizeAndTheLastOneExits) {
    ChildProcess& program = startBelltide();
    const auto main = showMain();
    ASSERT_TRUE(main) << "Main never showed";
    const QImage shot = expectSettled(*main, "main");

    // Exit, the toolbar's last button, is the rightmost red sign along the top.
    std::optional<QPoint> exit;
    for (int y = 0; y < std::min(kToolbarRows, shot.height()); ++y) {
        for (int x = shot.width() - 1; x >= 0; --x) {
            if (isSignRed(shot.pixelColor(x, y)) && (!exit || x > exit->x())) {
                exit = QPoint(x, y);
                break;
            }
        }
    }
    ASSERT_TRUE(exit) << "no toolbar button's picture shows";
    desktop.click(*main, exit->x() - 3, exit->y());
    const auto question = desktop.waitForWindow(kExitQuestionTitle);
    ASSERT_TRUE(question) << "the last button shown is not Exit: the toolbar does not show all its buttons";
    ASSERT_TRUE(desktop.activate(*question)) << kExitQuestionTitle;
    desktop.keys("alt+n");
    EXPECT_TRUE(desktop.waitUntilGone(kExitQuestionTitle));

    program.askToEnd();
    EXPECT_TRUE(endsCleanly(program));
}

TEST_F(MainWindowTest, MenuSeparatorsAreBareLines) {
    ChildProcess& program = startBelltide();
    const auto main = showMain();
    ASSERT_TRUE(main) << "Main never showed";
    const auto shown = desktop.windowsOfClass(kProgramClass);
    desktop.keys("alt+z");
    const auto menu = desktop.waitForMenu(kProgramClass, shown);
    ASSERT_TRUE(menu) << "Alt+Z opened no menu";
    const QImage look = expectSettled(*menu, "zozod-menu");

    const std::vector<int> lines = separatorRows(look);
    ASSERT_FALSE(lines.empty()) << "the Zozod menu's separator before Close shows no line";
    // Around the line, from the menu's left edge to its right, nothing dark: no text beside it.
    for (int y = std::max(0, lines.front() - 4); y <= std::min(look.height() - 1, lines.back() + 4); ++y) {
        for (int x = 3; x < look.width() - 3; ++x) { // inside the menu's own border
            ASSERT_FALSE(isTextDark(look.pixelColor(x, y))) << "a mark at " << x << "," << y << " by the separator";
        }
    }
    desktop.keys("Escape");

    program.askToEnd();
    EXPECT_TRUE(endsCleanly(program));
}

} // namespace
} // namespace desktop_test
