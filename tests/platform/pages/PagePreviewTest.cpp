/*
 * Turns a page and its zoom into lines of tab-separated text and back, comparing whole pages so
 * that a field lost on the way shows, and expects an empty result for text that does not describe
 * a page.
 */
#include "platform/pages/PagePreview.h"

#include <gtest/gtest.h>

namespace {

using namespace pages;

TEST(PagePreview, PageComesBackAsItWentWithTabsLineBreaksAndBackslashes) {
    Page page{7, {11000, 8500}, {}};
    page.bands.push_back({BandKind::PageHeader, "Head\tline", {}, {}});
    // The text holds a real line break and also a backslash followed by n, which must not come
    // back as the same thing.
    page.bands[0].items.push_back({PageItemKind::Text,
                                   {1, 2, 3, 4},
                                   "a\tb\\n\nc \xC3\xBC",
                                   {"Times New Roman", 9, true, true},
                                   ReportAlign::Right});
    PageItem check{PageItemKind::Check, {5, 6, 7, 8}, "Done", {}, ReportAlign::Left, true, 15, 2};
    page.bands[0].items.push_back(check);
    page.bands.push_back({BandKind::Detail, "", {}, {}});
    const auto decoded = decodePreview(encodePreview(page, 150));
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->zoom, 150);
    EXPECT_EQ(decoded->page, page);
}

TEST(PagePreview, TextThatIsNoPageIsRefused) {
    // In turn: nothing at all, a band before its page, a page with too few numbers, an item of
    // kind 99 with no band, and a band whose kind is not a number.
    for (const char* text : {"", "band\t1\tx\n", "page\t1\t2\n",
                             "page\t1\t2\t3\t4\nitem\t99\t0\t0\t0\t0\tA\t9\t0\t0\t0\t0\t0\t0\tx\n",
                             "page\t1\t2\t3\t4\nband\tx\t\n"})
        EXPECT_FALSE(decodePreview(text)) << text;
}

} // namespace
