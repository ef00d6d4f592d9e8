// The alarm-log report's windows through the real renderer: the criteria window, then the preview.
#include "tests/desktop/DesktopTest.h"

namespace desktop_test {
namespace {

constexpr const char* kCriteriaTitle = "Print Log";
constexpr const char* kPreviewTitle = "Report Preview";

TEST_F(DesktopTest, PrintLogCriteriaLeadToADrawnPreview) {
    ChildProcess& opener = startWindowOpener({"PrintLogWindow"});
    const auto criteria = desktop.waitForWindow(kCriteriaTitle);
    ASSERT_TRUE(criteria) << "the criteria window never showed";
    desktop.activate(*criteria);
    expectDrawn(*criteria, "criteria");

    desktop.keys("alt+o");
    const auto preview = desktop.waitForWindow(kPreviewTitle);
    ASSERT_TRUE(preview) << "OK opened no preview";
    EXPECT_TRUE(desktop.waitUntilGone(kCriteriaTitle));
    desktop.activate(*preview);
    expectDrawn(*preview, "preview");

    desktop.keys("Escape");
    EXPECT_TRUE(desktop.waitUntilGone(kPreviewTitle));
    EXPECT_TRUE(endsCleanly(opener));
}

} // namespace
} // namespace desktop_test
