// The alarm-log report's windows through the real renderer: the criteria window, then the preview, whose
// page area grows with the window.
#include "tests/desktop/DesktopTest.h"
#include "tests/desktop/WindowLayout.h"

#include <thread>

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

// The preview's inside and page area, as the renderer placed them, once the opener tells them.
std::optional<std::pair<QRect, QRect>> pageArea(const std::filesystem::path& folder) {
    for (int attempt = 0; attempt < 50; ++attempt, std::this_thread::sleep_for(std::chrono::milliseconds(200))) {
        const auto windows = requestLayout(folder);
        const WindowLayout* preview = windows ? windows->find(kPreviewTitle) : nullptr;
        const ShownControl* page = preview ? preview->control("?PAGE") : nullptr;
        if (page)
            return std::pair{preview->inside, page->rect};
    }
    return std::nullopt;
}

TEST_F(DesktopTest, EnlargingThePreviewEnlargesItsPageArea) {
    ChildProcess& opener = startWindowOpener({"PrintLogWindow"});
    const auto criteria = desktop.waitForWindow(kCriteriaTitle);
    ASSERT_TRUE(criteria) << "the criteria window never showed";
    desktop.activate(*criteria);
    desktop.keys("alt+o");
    ASSERT_TRUE(desktop.waitUntilGone(kCriteriaTitle));
    const auto preview = desktop.waitForWindow(kPreviewTitle);
    ASSERT_TRUE(preview) << "OK opened no preview";
    const auto before = pageArea(folder.path());
    ASSERT_TRUE(before) << "the opener told nothing of the preview's page area";

    constexpr int kWider = 120;
    constexpr int kTaller = 90;
    desktop.resize(*desktop.waitForWindow(kPreviewTitle), before->first.width() + kWider,
                   before->first.height() + kTaller);
    std::optional<std::pair<QRect, QRect>> after;
    for (int attempt = 0; attempt < 50; ++attempt, std::this_thread::sleep_for(std::chrono::milliseconds(200))) {
        after = pageArea(folder.path());
        if (after && after->first.size() != before->first.size())
            break;
    }
    ASSERT_TRUE(after);
    EXPECT_EQ(after->first.size(), before->first.size() + QSize(kWider, kTaller)) << "the window was not resized";
    EXPECT_EQ(after->second.size(), before->second.size() + QSize(kWider, kTaller))
        << "the page area did not grow with the window";
    // Kept to be looked at; the desktop may still be redrawing the window it resized.
    if (const auto resized = desktop.waitForWindow(kPreviewTitle))
        desktop.screenshot(*resized, outputFolder() / "preview-enlarged.png");

    desktop.keys("Escape");
    EXPECT_TRUE(desktop.waitUntilGone(kPreviewTitle));
    EXPECT_TRUE(endsCleanly(opener));
}

} // namespace
} // namespace desktop_test
