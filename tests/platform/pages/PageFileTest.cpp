/*
 * Adds pages to a PageFile in some folder and reads them back by number, comparing whole pages.
 * The same number gives the same page from everyKindPage, so a test can rebuild what it expects
 * instead of keeping it. Page numbers start at 1, and asking for one that is not there gives an
 * empty result without setting the error. A failed write does set it, and from then on the file
 * takes no more pages, though those already counted can still be read.
 */
#include "platform/pages/PageFile.h"

#include "tests/support/OpenFiles.h"
#include "tests/support/SmallDisk.h"
#include "tests/support/TempDataFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

using namespace pages;
using testing_support::openFilesIn;
using testing_support::SmallDisk;
using testing_support::TempDataFolder;

// A page with a band of every kind, and in them an item of every kind and every flag, with the values a
// coding could get wrong: below zero, past one byte, empty, and texts holding tabs, line breaks, NULs and
// UTF-8.
Page everyKindPage(int number) {
    Page page{number, {11000, 8500}, {}};
    const BandKind bands[] = {BandKind::PageHeader, BandKind::Detail, BandKind::BreakHeader,
                              BandKind::BreakFooter, BandKind::PageFooter};
    const PageItemKind items[] = {PageItemKind::Text,     PageItemKind::Line,  PageItemKind::Box,
                                  PageItemKind::GroupBox, PageItemKind::Check, PageItemKind::Radio};
    for (const BandKind kind : bands) {
        PrintedBand band{kind, kind == BandKind::Detail ? "" : "Band\t" + std::to_string(number), {}, {}};
        for (const PageItemKind itemKind : items) {
            // The position in the band, 0 to 5, read before the item is added; the values below
            // vary with it. For 3 the box starts at -247, the text is empty and the font is
            // Courier New 12 with both flags on. The NUL is appended as a string of one character,
            // because a literal turned into a std::string would end at it.
            const int i = static_cast<int>(band.items.size());
            band.items.push_back(
                {itemKind,
                 {-250 + i, 1 << 20, 7500 * i, -3},
                 i % 2 == 0 ? std::string("Z\xC3\xBCrich\nline\t") + std::string(1, '\0') : "",
                 {i % 2 == 0 ? "Times New Roman" : "Courier New", 9 + i, i % 2 == 1, i > 2},
                 static_cast<ReportAlign>(i % 3),
                 i % 2 == 0,
                 i * 15,
                 i % 5});
        }
        // The value of 300 letters is longer than a length held in one byte could tell.
        band.tags = {{"ALOG:LogDate", "14/06/2023"}, {"Empty", ""}, {"Note", std::string(300, 'n')}};
        page.bands.push_back(band);
    }
    // A band without items or tags closes the page, so an empty list at the very end must survive
    // as well.
    page.bands.push_back({BandKind::Detail, "", {}, {}});
    return page;
}

TEST(PageFile, EveryPageReadsBackAsItWasAddedInAnyOrder) {
    const TempDataFolder folder;
    PageFile file(folder.path());
    std::vector<Page> added;
    for (int number = 1; number <= 40; ++number) {
        // Pages 10, 20, 30 and 40 have no size and no bands, so nearly empty pages lie between
        // full ones.
        added.push_back(number % 10 == 0 ? Page{number, {}, {}} : everyKindPage(number));
        file.add(added.back());
    }
    ASSERT_EQ(file.pageCount(), 40);
    // The order jumps back and forth and asks for page 1 twice, so a read cannot lean on where the
    // one before it ended.
    for (const int number : {40, 1, 17, 2, 39, 1})
        EXPECT_EQ(file.page(number), added[static_cast<std::size_t>(number - 1)]) << number;
    EXPECT_FALSE(file.error());
}

TEST(PageFile, NoPageBeforeTheFirstOrPastTheLastAndNoneInAnEmptyFile) {
    const TempDataFolder folder;
    PageFile file(folder.path());
    EXPECT_EQ(file.pageCount(), 0);
    EXPECT_EQ(file.page(1), std::nullopt);
    file.add(everyKindPage(1));
    file.add(everyKindPage(2));
    for (const int number : {0, -1, 3, 1000})
        EXPECT_EQ(file.page(number), std::nullopt) << number;
    EXPECT_EQ(file.page(2), everyKindPage(2));
    EXPECT_FALSE(file.error());
}

TEST(PageFile, AFolderThatCannotHoldTheFileIsAnErrorAndNothingIsKept) {
    const TempDataFolder folder;
    // The path lies inside the folder but is never created. The constructor reports this through
    // error(), and add() then leaves the count at zero.
    PageFile file(folder.file("missing"));
    EXPECT_EQ(file.error(), std::errc::no_such_file_or_directory);
    file.add(everyKindPage(1));
    EXPECT_EQ(file.pageCount(), 0);
    EXPECT_EQ(file.page(1), std::nullopt);
}

TEST(PageFile, AFullDiskKeepsThePagesWrittenBeforeItAndSaysWhy) {
    SmallDisk disk(64 * 1024);
    PageFile file(disk.path());
    ASSERT_FALSE(file.error());
    int added = 0;
    // The limit of 1000 ends the loop should the disk never fill. The count includes the page that
    // failed: if the twelfth add fails, added is 12 and pageCount() is 11.
    while (!file.error() && added < 1000)
        file.add(everyKindPage(++added));
    EXPECT_EQ(file.error(), disk.fullError());
    ASSERT_GT(file.pageCount(), 0);
    EXPECT_EQ(file.pageCount(), added - 1);
    // With room on the disk again, only the kept error can stop the next add.
    disk.lift();
    file.add(everyKindPage(added + 1)); // a failure is kept: nothing is added after it
    EXPECT_EQ(file.pageCount(), added - 1);
    EXPECT_EQ(file.page(file.pageCount()), everyKindPage(file.pageCount()));
}

TEST(PageFile, TheFileHasNoNameAndItsSpaceGoesWithTheObject) {
    const TempDataFolder folder;
    {
        PageFile file(folder.path());
        file.add(everyKindPage(1));
        // The folder lists nothing while the file is in use; only the open descriptor shows it,
        // with the suffix Linux gives to an unlinked file.
        EXPECT_TRUE(std::filesystem::is_empty(folder.path()));
        const auto open = openFilesIn(folder.path());
        ASSERT_EQ(open.size(), 1u);
        EXPECT_TRUE(open[0].ends_with(" (deleted)")) << open[0];
    }
    EXPECT_TRUE(openFilesIn(folder.path()).empty());
    EXPECT_TRUE(std::filesystem::is_empty(folder.path()));
}

} // namespace
