// The sweep's check of menu bars and toolbars: folding items behind "»" is a finding only where the window
// has room for them all.
#include "tests/desktop/WindowLayout.h"

#include <gtest/gtest.h>

namespace desktop_test {
namespace {

// Builds each layout by hand, so no opener or desktop has to run, and compares the complete list
// of keys: an unexpected second finding fails a case as surely as a missing one.
TEST(WindowLayoutFindings, ABarMayFoldItemsOnlyInAWindowNarrowerThanTheyNeed) {
    struct Case {
        const char* name;
        bool folds;
        int windowWidth;
        bool found;
    };
    // Lies between the two widths tried: 640 is 27 pixels short of it, 840 leaves 173 over.
    constexpr int kNeeded = 667;
    const std::string foldedWithRoom = "Main: the toolbar folds items behind \"»\"";
    const Case cases[] = {
        {"folds in a narrower window", true, 640, false},
        {"folds in a window wide enough", true, 840, true},
        {"shows every item", false, 840, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QRect inside(10, 30, c.windowWidth, 400);
        // Even at 840 wide the frame spans x 9 to 850 and y 10 to 430, inside the 1024x768 screen,
        // so its placement adds no finding of its own.
        const WindowLayout window{
            .title = "Main",
            .frame = inside.adjusted(-1, -20, 1, 1),
            .inside = inside,
            .screen = QRect(0, 0, 1024, 768),
            .controls = {},
            .bars = {{.name = "toolbar", .needed = kNeeded, .room = c.windowWidth, .folds = c.folds}}};
        std::vector<std::string> found;
        for (const Finding& finding : layoutFindings(window)) {
            found.push_back(finding.key);
        }
        EXPECT_EQ(found, c.found ? std::vector<std::string>{foldedWithRoom} : std::vector<std::string>{});
    }
}

} // namespace
} // namespace desktop_test
