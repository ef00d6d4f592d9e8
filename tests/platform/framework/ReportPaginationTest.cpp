/*
 * Prints bands into a Report built from small definitions and checks the pages finish() returns:
 * where pages break, how text is cut or wrapped, and which values end up as items and tags. Band 0
 * of a page is its header, even when the header has no controls, so details are read from band 1
 * on. Positions and widths are thousandths of an inch. The expected boxes use textWidth, which the
 * last test pins to fixed numbers.
 */
#include "platform/framework/Report.h"
#include "platform/pages/FontMetrics.h"

#include <gtest/gtest.h>

namespace {

using namespace fw;

// A header with a title and a page number; a detail area five bands of 200 tall.
ReportDefinition smallReport() {
    ReportDefinition definition;
    // The height of 0 does not cut the header's controls: both texts are still expected on the
    // printed pages.
    definition.header.area = {200, 200, 7500, 0};
    definition.header.controls = {reportText("?TITLE", "Title").at(0, 0).tag("Title"),
                                  reportPageNumber("?PAGE", "@N3").at(7000, 0).tag("Page")};
    definition.detailArea = {200, 1100, 7500, 1000};
    // Line takes a fifth of the 1000-tall detail area. Tall is five times that area, and its
    // second text starts at 4500, far past the foot.
    definition.details = {
        {.name = "Line", .height = 200, .controls = {reportField("?NAME", "@s20").at(0, 0).tag("Name")}},
        {.name = "Tall",
         .height = 5000,
         .controls = {reportField("?NAME", "@s20").at(0, 0), reportText("?FOOT", "Foot").at(0, 4500)}},
        {.name = "Fresh", .pageBreakBefore = true, .controls = {reportText("?X", "X").at(0, 0)}}};
    return definition;
}

std::vector<std::string> texts(const PrintedBand& band) {
    std::vector<std::string> out;
    for (const PageItem& item : band.items)
        out.push_back(item.text);
    return out;
}

std::vector<Page> printLines(const ReportDefinition& definition, int count) {
    Report report(definition, {});
    for (int i = 1; i <= count; ++i)
        report.print("Line", BandValues().set("?NAME", "Line " + std::to_string(i)));
    return report.finish();
}

TEST(ReportPagination, DetailsFlowDownTheAreaAndANewPageStartsWhenTheNextDoesNotFit) {
    const auto definition = smallReport();
    const auto pages = printLines(definition, 12);
    // Twelve lines at five to a page make 5 + 5 + 2. This must be an ASSERT, since the loop
    // indexes bandsPerPage by page and a fourth page would read past its end.
    ASSERT_EQ(pages.size(), 3u);
    const std::vector<std::size_t> bandsPerPage{6, 6, 3}; // the header and the details
    for (std::size_t p = 0; p < pages.size(); ++p) {
        EXPECT_EQ(pages[p].number, static_cast<int>(p) + 1);
        ASSERT_EQ(pages[p].bands.size(), bandsPerPage[p]);
        EXPECT_EQ(pages[p].bands[0].kind, BandKind::PageHeader);
        // "@N3" pads the page number to three places, so page 1 prints as two spaces and "1".
        EXPECT_EQ(texts(pages[p].bands[0]),
                  (std::vector<std::string>{"Title", "  " + std::to_string(p + 1)}));
    }
    EXPECT_EQ(texts(pages[1].bands[1]), std::vector<std::string>{"Line 6"});
    // The tops run 1100, 1300, 1500, 1700, 1900. The fifth band ends at 2100, exactly the area's
    // foot, and still counts as fitting.
    for (int i = 1; i <= 5; ++i)
        EXPECT_EQ(pages[0].bands[static_cast<std::size_t>(i)].items[0].box.y, 1100 + (i - 1) * 200);
    EXPECT_EQ(pages[2].bands[2].items[0].box,
              (ReportRect{200, 1300, textWidth({}, "Line 12"), lineHeight({})}));
}

TEST(ReportPagination, ReportWithoutDetailsHasOnePageWithItsHeader) {
    const auto pages = printLines(smallReport(), 0);
    ASSERT_EQ(pages.size(), 1u);
    ASSERT_EQ(pages[0].bands.size(), 1u);
    // The tag carries "1" without the padding that the printed text has.
    EXPECT_EQ(pages[0].bands[0].tags, (std::vector<TaggedValue>{{"Title", "Title"}, {"Page", "1"}}));
}

TEST(ReportPagination, BandTallerThanTheAreaTakesAPageOfItsOwnCutAtTheAreasFoot) {
    const auto definition = smallReport();
    Report report(definition, {});
    // This line leaves 800 of the area free, so the first Tall moves to page 2. It uses that page
    // up, which sends the second Tall to page 3 and the last line to page 4.
    report.print("Line", BandValues().set("?NAME", "before"));
    report.print("Tall", BandValues().set("?NAME", "tall"));
    report.print("Tall", BandValues().set("?NAME", "taller"));
    report.print("Line", BandValues().set("?NAME", "after"));
    const auto pages = report.finish();
    ASSERT_EQ(pages.size(), 4u);
    EXPECT_EQ(texts(pages[1].bands[1]), std::vector<std::string>{"tall"}); // "Foot" lies below the area
    EXPECT_EQ(texts(pages[2].bands[1]), std::vector<std::string>{"taller"});
    EXPECT_EQ(texts(pages[3].bands[1]), std::vector<std::string>{"after"});
}

TEST(ReportPagination, BandMarkedToBreakStartsANewPageUnlessThePageHasNoDetailYet) {
    const auto definition = smallReport();
    Report report(definition, {});
    // The page holds only its header here, so no break happens. The second Fresh follows two
    // details and opens page 2.
    report.print("Fresh", {});
    report.print("Line", BandValues().set("?NAME", "one"));
    report.print("Fresh", {});
    const auto pages = report.finish();
    ASSERT_EQ(pages.size(), 2u);
    EXPECT_EQ(pages[0].bands.size(), 3u);
    EXPECT_EQ(texts(pages[1].bands[1]), std::vector<std::string>{"X"});
}

TEST(ReportPagination, TextIsCutAtItsBoxWidthOrWrappedAtWordsAndCutAtItsHeight) {
    ReportDefinition definition;
    definition.detailArea = {0, 0, 8000, 8000};
    const ReportFont font{"Arial", 10};
    const int line = lineHeight(font);
    // The band has no name and is printed by its index, 0. One box is a single line tall and the
    // other two, both 1000 wide.
    definition.details = {{.controls = {reportField("?CUT", "").at(0, 0, 1000, line),
                                        reportField("?WRAP", "").at(2000, 0, 1000, 2 * line).wrapped()}}};
    Report report(definition, {});
    const std::string text = "The quick brown fox jumps over the lazy dog again and again";
    report.print(0, BandValues().set("?CUT", text).set("?WRAP", text));
    const auto items = report.finish()[0].bands[1].items;
    ASSERT_EQ(items.size(), 3u);
    // "The quick brown" is 1018 thousandths wide in Arial 10.
    EXPECT_EQ(items[0].text, "The quick brow");
    // Wrapping moves the whole word "brown" down and drops the space at the break, where the cut
    // field loses just one letter. The words after "fox" would need a third line, which the box
    // has no height for.
    EXPECT_EQ(items[1].text, "The quick");
    EXPECT_EQ(items[2].text, "brown fox");
    EXPECT_EQ(items[2].box.y, line);
    for (const auto& item : items)
        EXPECT_LE(textWidth(font, item.text), 1000) << item.text;
}

TEST(ReportPagination, WordLongerThanTheBoxIsBrokenInsideAndWrappingEnds) {
    ReportDefinition definition;
    definition.detailArea = {0, 0, 8000, 8000};
    definition.details = {{.controls = {reportField("?WRAP", "").at(0, 0, 300, 5000).wrapped()}}};
    Report report(definition, {});
    // With no space to break at, the word must be split between letters. Joining the pieces shows
    // that no letter is lost or repeated at a split, and the 5000-tall box leaves room for all of
    // them.
    report.print(0, BandValues().set("?WRAP", std::string(40, 'W')));
    const auto items = report.finish()[0].bands[1].items;
    ASSERT_GT(items.size(), 1u);
    std::string joined;
    for (const auto& item : items)
        joined += item.text;
    EXPECT_EQ(joined, std::string(40, 'W'));
}

TEST(ReportPagination, ChecksRadiosStampsAndPicturesShowTheirValues) {
    ReportDefinition definition;
    definition.detailArea = {0, 0, 8000, 8000};
    definition.header.controls = {reportDateStamp("?DATE", "@D10").tag("Date"),
                                  reportTimeStamp("?TIME", "@T4").at(2000, 0).tag("Time")};
    definition.details = {{.controls = {reportCheck("?DONE", "Done").tag("Done"),
                                        reportRadio("?HIGH", "High").at(1000, 0).tag("High"),
                                        reportCheck("?FIXED", "Fixed").at(2000, 0).ticked(),
                                        reportField("?NUMBER", "@n-9.2").at(3000, 0).tag("Number")}}};
    // The stamps show the date and time handed in here, so the expected texts do not depend on
    // when the test runs.
    Report report(definition, {core::makeDate(6, 14, 2023), core::makeTime(17, 30, 5)});
    // ?FIXED gets no value and is on only because of ticked().
    report.print(0, BandValues().set("?DONE", "1").set("?HIGH", 0).set("?NUMBER", -1234.5));
    const auto page = report.finish()[0];
    EXPECT_EQ(page.bands[0].tags, (std::vector<TaggedValue>{{"Date", "2023/06/14"}, {"Time", "17:30:05"}}));
    const auto& items = page.bands[1].items;
    EXPECT_TRUE(items[0].on);
    EXPECT_EQ(items[0].kind, PageItemKind::Check);
    EXPECT_FALSE(items[1].on);
    EXPECT_EQ(items[1].kind, PageItemKind::Radio);
    EXPECT_TRUE(items[2].on);
    // Tags follow the order of the controls and hold the formatted text, as in "-1,234.50". ?FIXED
    // has no tag and is absent.
    EXPECT_EQ(page.bands[1].tags,
              (std::vector<TaggedValue>{{"Done", "1"}, {"High", "0"}, {"Number", "-1,234.50"}}));
}

TEST(FontMetrics, WidthsFollowTheStandardFontsOfEachFamily) {
    // H e l l o in Helvetica: 722 + 556 + 222 + 222 + 556 thousandths of the size.
    EXPECT_EQ(textWidth({"Arial", 72}, "Hello"), 2278);
    // A Courier character is 600 thousandths of the size: 10 x 600 x 12 / 72 = 1000, one inch.
    EXPECT_EQ(textWidth({"Courier New", 12}, "0123456789"), 1000);
    EXPECT_GT(textWidth({"Arial", 10, true}, "Hello"), textWidth({"Arial", 10}, "Hello"));
    EXPECT_NE(textWidth({"Times New Roman", 10}, "Hello"), textWidth({"Arial", 10}, "Hello"));
    EXPECT_EQ(standardFont({"Times New Roman", 10, true, true}), StandardFont::TimesBoldItalic);
    EXPECT_EQ(baseFontName(standardFont({"MS Sans Serif", 8, false, true})), "Helvetica-Oblique");
    // A character the fonts' code page lacks measures as the "?" it is drawn as.
    EXPECT_EQ(textWidth({"Arial", 72}, "\xE6\x97\xA5"), textWidth({"Arial", 72}, "?"));
    // The three UTF-8 bytes are measured as one character.
    EXPECT_EQ(textWidth({"Arial", 72}, "\xE2\x82\xAC"), 556); // the euro sign
}

} // namespace
