// Where group boxes, check boxes and radio buttons put their parts, which the PDF and the painted page
// both draw from.
#include "platform/pages/FontMetrics.h"
#include "platform/pages/ItemGeometry.h"

#include <gtest/gtest.h>

namespace {

using namespace pages;

// The box lies away from the origin, so a part placed from zero instead of from the box fails the
// checks.
PageItem item(PageItemKind kind, std::string caption, ReportFont font = {}) {
    return {.kind = kind, .box = {1000, 2000, 3000, 1500}, .text = std::move(caption), .font = std::move(font)};
}

int bottom(const ReportRect& rect) {
    return rect.y + rect.height;
}

TEST(ItemGeometry, GroupBoxFrameStartsHalfACaptionLineDownAndItsCaptionSitsOnAPatchInTheTopEdge) {
    // The larger bold font shows that the offsets follow lineHeight(font) and are not constants
    // that happen to suit the default one.
    for (const ReportFont& font : {ReportFont{}, ReportFont{"Times New Roman", 18, true}}) {
        const PageItem box = item(PageItemKind::GroupBox, "Dates", font);
        const ItemGeometry geometry = itemGeometry(box);
        const int line = lineHeight(font);
        EXPECT_EQ(geometry.frame.x, box.box.x);
        EXPECT_EQ(geometry.frame.width, box.box.width);
        // Integer division rounds an odd line down: a line of 25 puts the frame 12 below the box.
        // The bottom stays on the box's own, so the frame gives up that half line from its height.
        EXPECT_EQ(geometry.frame.y, box.box.y + line / 2) << font.size;
        EXPECT_EQ(bottom(geometry.frame), bottom(box.box)) << font.size;

        // The patch covers the whole caption, crosses the frame's top edge and stays inside the frame.
        const ReportRect& patch = geometry.captionPatch;
        // The comparisons are strict on both sides, so the patch needs a margin before and after
        // the caption as measured by textWidth.
        EXPECT_LT(patch.x, geometry.captionX);
        EXPECT_GT(patch.x + patch.width, geometry.captionX + textWidth(font, box.text));
        EXPECT_EQ(patch.y, box.box.y);
        EXPECT_EQ(bottom(patch), box.box.y + line);
        EXPECT_GT(patch.x, geometry.frame.x);
        EXPECT_LT(patch.x + patch.width, geometry.frame.x + geometry.frame.width);
    }
    // With no caption there is nothing to cover, and the empty patch leaves the top edge unbroken.
    EXPECT_EQ(itemGeometry(item(PageItemKind::GroupBox, "")).captionPatch, ReportRect{});
}

TEST(ItemGeometry, CheckAndRadioMarksAreSquaresCentredOnTheCaptionLineBeforeTheCaption) {
    for (const PageItemKind kind : {PageItemKind::Check, PageItemKind::Radio}) {
        for (const int size : {8, 10, 24}) {
            const PageItem marked = item(kind, "Skip", {"Arial", size});
            const ItemGeometry geometry = itemGeometry(marked);
            const int line = lineHeight(marked.font);
            const ReportRect& mark = geometry.frame;
            EXPECT_EQ(mark.width, mark.height) << size;
            // For a line of 20 the mark may be 11 to 19 high.
            EXPECT_GT(mark.height, line / 2) << size;
            EXPECT_LT(mark.height, line) << size;
            EXPECT_EQ(mark.x, marked.box.x);
            // Dividing by 2.0 keeps the halves. The tolerance of one leaves room for whole
            // coordinates: a mark of 18 in a line of 25 can only be centred at 12 or 13, not at
            // 12.5.
            EXPECT_NEAR(mark.y + mark.height / 2.0, marked.box.y + line / 2.0, 1.0) << size;
            EXPECT_GT(geometry.captionX, mark.x + mark.width) << size;
            EXPECT_EQ(geometry.captionPatch, ReportRect{});
        }
    }
}

TEST(ItemGeometry, ShadesRunFromWhiteToDarkAndOutOfRangeTakesTheNearestEnd) {
    EXPECT_EQ(shadeGrey(0), 1.0);
    for (int shade = 1; shade <= 4; ++shade)
        EXPECT_LT(shadeGrey(shade), shadeGrey(shade - 1)) << shade;
    // Even the darkest shade stays above zero.
    EXPECT_GT(shadeGrey(4), 0.0);
    EXPECT_EQ(shadeGrey(-3), shadeGrey(0));
    EXPECT_EQ(shadeGrey(9), shadeGrey(4));
}

} // namespace
