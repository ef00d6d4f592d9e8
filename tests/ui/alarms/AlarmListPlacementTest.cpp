// Where the alarm list's controls stand as Main's frame sizes it: narrower than declared (a frame cut to a
// small screen) and larger, every shown control lies inside the window, none over another, and the list takes
// the room the button row leaves.
#include "tests/ui/alarms/AlarmWindowsFixture.h"

#include "platform/framework/WindowState.h"
#include "platform/qtview/Anchoring.h"
#include "ui/alarms/BrowseAlarms.h"

#include <QRect>

namespace {

using AlarmListPlacementTest = AlarmWindowsTest;

// Works the place out from the declared rectangle, the anchors and the two sizes, so no real
// window has to be resized. The size passed as opened must be the one the rectangle was declared
// for, or the anchors start from a wrong margin.
QRect placeAt(const rt::Control& control, QSize opened, QSize now) {
    const QRect declared(control.position.x, control.position.y, control.position.width, control.position.height);
    return qtview::anchoredPlace(declared, control.anchors, opened, now);
}

TEST_F(AlarmListPlacementTest, EveryButtonStaysInsideAndApartAsMainsFrameSizesTheWindow) {
    auto list = driver.launch([] { BrowseAlarms({}); });
    driver.waitAllIdle();
    const rt::WindowState state = list.state();
    const QSize opened(state.position.width, state.position.height);
    // QSize is empty when either side is zero or less. The sizes below are derived from this one,
    // so the test ends here without it.
    ASSERT_FALSE(opened.isEmpty()) << "the list declares the size its controls are placed for";

    // Integer division takes an eighth off the width alone: 400 becomes 350. The height is never
    // cut below the opened one.
    const QSize narrower = opened - QSize(opened.width() / 8, 0);
    for (const QSize now :
         {opened, narrower, opened + QSize(300, 0), opened + QSize(0, 200), opened + QSize(420, 260)}) {
        SCOPED_TRACE(std::to_string(now.width()) + "x" + std::to_string(now.height()));
        const QRect window({0, 0}, now);
        std::vector<std::pair<std::string, QRect>> placed;
        for (const rt::Control& control : state.controls) {
            // A hidden control is neither checked nor remembered, so it may share its place with a
            // shown one.
            if (!list.visible(control.useName))
                continue;
            const QRect place = placeAt(control, opened, now);
            EXPECT_GT(control.position.width, 0) << control.useName << " is placed by hand";
            EXPECT_TRUE(window.contains(place)) << control.useName << " lies outside the window";
            // Only the controls placed earlier are compared, which meets each pair once.
            // Rectangles that merely touch share no pixel and pass.
            for (const auto& [name, other] : placed)
                EXPECT_FALSE(other.intersects(place)) << control.useName << " overlaps " << name;
            placed.emplace_back(control.useName, place);
        }
        const QRect browse = placeAt(*state.find("?BROWSE:1"), opened, now);
        const QRect search = placeAt(*state.find("?FINDALARMBUT"), opened, now);
        // QRect's right() is left plus width minus 1, hence the extra 1: in a window 400 wide, a
        // list from 5 with width 390 has right() 394 and a gap of 5 on both sides.
        EXPECT_EQ(now.width() - browse.right() - 1, browse.left()) << "the list spans the window's width";
        EXPECT_LT(browse.bottom(), search.top());
        // With a height of 200 the button's last pixel row must be 191 or lower.
        EXPECT_GT(search.bottom(), now.height() - 10) << "the buttons keep to the window's bottom";
    }
}

TEST_F(AlarmListPlacementTest, ASizeKeptFromAnEarlierRunLeavesTheDeclaredSizeTheAnchorsStartFrom) {
    auto first = driver.launch([] { BrowseAlarms({}); });
    driver.waitAllIdle();
    const rt::Rect declared = first.state().position;
    // The first list is closed and idle before the position is written, so nothing it does on
    // closing can come after that write.
    first.closeBox();
    driver.waitAllIdle();

    fw::saveWindowPosition("BrowseAlarms", {12, 34, declared.width + 500, declared.height + 300});
    auto again = driver.launch([] { BrowseAlarms({}); });
    driver.waitAllIdle();
    const rt::Rect restored = again.state().position;
    EXPECT_EQ(restored.x, 12);
    EXPECT_EQ(restored.y, 34);
    // The saved size is 500 wider and 300 taller, so a restored size would show here, while the
    // saved corner 12, 34 is taken over.
    EXPECT_EQ(restored.width, declared.width);
    EXPECT_EQ(restored.height, declared.height);
}

} // namespace
