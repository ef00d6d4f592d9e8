// The alarm-log report's windows through the real renderer: the criteria window, then the preview, whose
// page area grows with the window.
#include "tests/desktop/DesktopTest.h"
#include "tests/desktop/WindowLayout.h"

namespace desktop_test {
namespace {

constexpr const char* kCriteriaTitle = "Print Log";
constexpr const char* kPreviewTitle = "Report Preview";
// Longer than a program gives the windows of its other threads once its first procedure has returned.
constexpr std::chrono::milliseconds kLeftAlone{5000};

TEST_F(DesktopTest, PrintLogCriteriaLeadToADrawnPreview) {
    ChildProcess& opener = startWindowOpener({"PrintLogWindow"});
    const auto criteria = desktop.waitForWindow(kCriteriaTitle);
    ASSERT_TRUE(criteria) << "the criteria window never showed";
    ASSERT_TRUE(desktop.activate(*criteria)) << kCriteriaTitle;
    expectDrawn(*criteria, "criteria");

    desktop.keys("alt+o");
    const auto preview = desktop.waitForWindow(kPreviewTitle);
    ASSERT_TRUE(preview) << "OK opened no preview";
    EXPECT_TRUE(desktop.waitUntilGone(kCriteriaTitle));
    ASSERT_TRUE(desktop.activate(*preview)) << kPreviewTitle;
    expectDrawn(*preview, "preview");
    // The criteria window's thread has ended: the preview, on the report's own thread, stays for the user.
    EXPECT_FALSE(desktop.waitUntilGone(kPreviewTitle, kLeftAlone)) << "the preview closed by itself";

    desktop.keys("Escape");
    EXPECT_TRUE(desktop.waitUntilGone(kPreviewTitle));
    EXPECT_TRUE(endsCleanly(opener));
}

// The preview's inside and page area, as the renderer placed them; nothing when the opener told nothing of them.
std::optional<std::pair<QRect, QRect>> pageArea(const std::optional<ShownWindows>& windows) {
    const WindowLayout* preview = windows ? windows->find(kPreviewTitle) : nullptr;
    const ShownControl* page = preview ? preview->control("?PAGE") : nullptr;
    if (!page)
        return std::nullopt;
    return std::pair{preview->inside, page->rect};
}

TEST_F(DesktopTest, EnlargingThePreviewEnlargesItsPageArea) {
    ChildProcess& opener = startWindowOpener({"PrintLogWindow"});
    const auto criteria = desktop.waitForWindow(kCriteriaTitle);
    ASSERT_TRUE(criteria) << "the criteria window never showed";
    ASSERT_TRUE(desktop.activate(*criteria)) << kCriteriaTitle;
    desktop.keys("alt+o");
    ASSERT_TRUE(desktop.waitUntilGone(kCriteriaTitle));
    const auto preview = desktop.waitForWindow(kPreviewTitle);
    ASSERT_TRUE(preview) << "OK opened no preview";
    const auto before = pageArea(settledLayout(folder.path(), kPreviewTitle));
    ASSERT_TRUE(before) << "the opener told nothing of the preview's page area";

    constexpr QSize kMore{120, 90};
    const QSize wanted = before->first.size() + kMore;
    desktop.resize(*preview, wanted.width(), wanted.height());
    std::optional<std::pair<QRect, QRect>> after;
    waitFor([&] {
        after = pageArea(requestLayout(folder.path()));
        return after && after->first.size() == wanted && after->second.size() == before->second.size() + kMore;
    });
    ASSERT_TRUE(after) << "the opener told nothing of the preview after its resize";
    EXPECT_EQ(after->first.size(), wanted) << "the window was not resized";
    EXPECT_EQ(after->second.size(), before->second.size() + kMore) << "the page area did not grow with the window";
    // Kept to be looked at; the desktop may still be redrawing the window it resized.
    desktop.screenshot(*preview, outputFolder() / "preview-enlarged.png");

    ASSERT_TRUE(desktop.activate(*preview)) << kPreviewTitle;
    desktop.keys("Escape");
    EXPECT_TRUE(desktop.waitUntilGone(kPreviewTitle));
    EXPECT_TRUE(endsCleanly(opener));
}

} // namespace
} // namespace desktop_test
