/*
 * Checks the text form of a preview page and the reading of a typed page range. A page goes
 * through encodePreview and decodePreview and must come back equal, together with its zoom, while
 * text that does not describe a page must give an empty result.
 */
#include "platform/framework/PagePreview.h"
#include "platform/framework/PreviewPageRange.h"

#include <gtest/gtest.h>

namespace {

using namespace fw;

TEST(PagePreview, PageComesBackAsItWentWithTabsLineBreaksAndBackslashes) {
    Page page{7, {11000, 8500}, {}};
    page.bands.push_back({BandKind::PageHeader, "Head\tline", {}, {}});
    // The text mixes a real tab, a backslash followed by the letter n, and a real line break. Tabs
    // and line breaks also separate fields and lines in the encoded form, so they need escaping,
    // and the written backslash-n must not come back as a line break.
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
    // In turn: no text, a band before any page, a page line with too few fields, an item without a
    // band, and a band whose kind is no number.
    for (const char* text : {"", "band\t1\tx\n", "page\t1\t2\n",
                             "page\t1\t2\t3\t4\nitem\t99\t0\t0\t0\t0\tA\t9\t0\t0\t0\t0\t0\t0\tx\n",
                             "page\t1\t2\t3\t4\nband\tx\t\n"})
        EXPECT_FALSE(decodePreview(text)) << text;
}

TEST(PreviewPageRange, ChosenPagesAreReadInOrderOnceEach) {
    const std::vector<std::pair<std::string, std::optional<std::vector<int>>>> cases{
        {"", std::vector<int>{1, 2, 3, 4, 5}},
        {"  ", std::vector<int>{1, 2, 3, 4, 5}},
        {"2", std::vector<int>{2}},
        {"1-3,5", std::vector<int>{1, 2, 3, 5}},
        {" 4 - 5 , 1 ,4", std::vector<int>{1, 4, 5}},
        {"0", std::nullopt},
        {"6", std::nullopt},
        {"3-2", std::nullopt},
        {"1-", std::nullopt},
        {"a", std::nullopt},
        {"1,,2", std::nullopt},
    };
    for (const auto& [text, pages] : cases)
        EXPECT_EQ(parsePageRange(text, 5), pages) << text;
}

} // namespace
