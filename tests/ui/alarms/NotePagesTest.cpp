/*
 * Checks how a rich-text note is laid out into printed pages. The tests build a Document out of
 * paragraphs, hand it to notePages and flatten the pages and bands that come back into one list of
 * items in print order. That lets them check text, place and font without depending on how the
 * items are divided into bands. The tests share no state, so they can run in any order.
 */
#include "ui/alarms/NotePages.h"

#include "platform/pages/FontMetrics.h"

#include <gtest/gtest.h>

namespace {

using namespace richtext;

// The whole text goes into a single run, so `chars` alone decides the font of the paragraph.
Paragraph paragraph(std::string text, ParagraphFormat format = {}, CharFormat chars = {}) {
    return Paragraph{std::move(format), {richtext::Run{std::move(text), std::move(chars)}}};
}

std::vector<pages::PageItem> itemsOf(const std::vector<pages::Page>& pages) {
    std::vector<pages::PageItem> items;
    for (const pages::Page& page : pages)
        for (const pages::PrintedBand& band : page.bands)
            items.insert(items.end(), band.items.begin(), band.items.end());
    return items;
}

std::vector<std::string> textsOf(const std::vector<pages::Page>& pages) {
    std::vector<std::string> texts;
    for (const pages::PageItem& item : itemsOf(pages))
        texts.push_back(item.text);
    return texts;
}

TEST(NotePages, BulletsAndNumbersCountWithinEachList) {
    const Document document{
        {paragraph("a", {.bullet = Bullet::Decimal}), paragraph("b", {.bullet = Bullet::Decimal}),
         paragraph("c", {.bullet = Bullet::UpperRoman}), paragraph("d", {.bullet = Bullet::UpperRoman}),
         paragraph("e", {.bullet = Bullet::UpperRoman}), paragraph("f", {.bullet = Bullet::LowerAlpha}),
         paragraph("g", {.bullet = Bullet::Disc}), paragraph("h"),
         paragraph("i", {.bullet = Bullet::Decimal})}};
    EXPECT_EQ(textsOf(notePages(document)),
              (std::vector<std::string>{"1. a", "2. b", "I. c", "II. d", "III. e", "a. f", "\xE2\x80\xA2 g",
                                        "h", "1. i"}));
}

TEST(NotePages, LongParagraphsWrapInsideTheirIndentsAndBreakOntoNewPages) {
    std::string words;
    for (int i = 0; i < 60; ++i)
        words += "word" + std::to_string(i) + " ";
    Document document;
    for (int i = 0; i < 12; ++i)
        document.paragraphs.push_back(paragraph(words, {.align = Align::Centre, .leftIndent = 1440}));
    const auto pages = notePages(document);
    ASSERT_GE(pages.size(), 2u);
    EXPECT_EQ(pages[1].number, 2);
    const auto items = itemsOf(pages);
    // Twelve paragraphs giving more than 24 items means over two items each on average.
    EXPECT_GT(items.size(), 24u) << "every paragraph takes more than one line";
    for (const pages::PageItem& item : items) {
        // The indent of 1440 arrives as 1000 page units, added to a left edge of 750.
        EXPECT_EQ(item.box.x, 750 + 1000);
        EXPECT_LE(pages::textWidth(item.font, item.text), item.box.width) << item.text;
        EXPECT_LE(item.box.y + item.box.height, 11000);
        EXPECT_EQ(item.align, pages::ReportAlign::Centre);
    }
}

TEST(NotePages, FontsFollowTheFirstRun) {
    CharFormat mono;
    mono.face = "DejaVu Sans Mono";
    // Half points are halved for the report font, so 20 becomes size 10, and the DejaVu face is
    // expected to come out as Courier New.
    mono.halfPoints = 20;
    mono.bold = true;
    const auto items = itemsOf(notePages(Document{{paragraph("x", {}, mono)}}));
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0].font, (pages::ReportFont{.face = "Courier New", .size = 10, .bold = true}));
}

} // namespace
