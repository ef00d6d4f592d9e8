/*
 * Reads RTF that LibreOffice itself exports, so that the reader meets a foreign writer's habits.
 * An ODT fixture is copied to a temporary folder, converted there, read with readRtf and compared
 * paragraph by paragraph. The helpers join a paragraph's runs or find one by its text, because the
 * exporter decides where runs are split.
 */
#include "platform/richtext/RtfReader.h"
#include "tests/support/LibreOffice.h"
#include "tests/support/TempDataFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

using namespace richtext;

// The text of a paragraph and the runs that hold a part of it.
std::string paragraphText(const Paragraph& paragraph) {
    std::string text;
    for (const Run& run : paragraph.runs)
        text += run.text;
    return text;
}

// Returns the first run whose own text contains the piece, or null; a piece split over two runs is
// not found. The pointer refers into the paragraph and must not outlive it.
const Run* runWith(const Paragraph& paragraph, const std::string& text) {
    for (const Run& run : paragraph.runs)
        if (run.text.find(text) != std::string::npos)
            return &run;
    return nullptr;
}

TEST(LibreOfficeRtf, OpensWithItsTextAndBasicFormatting) {
    if (testing_support::libreOffice().empty())
        GTEST_SKIP() << "LibreOffice (soffice) is not installed";
    testing_support::TempDataFolder folder;
    // The environment variable must name the folder that holds note.odt. The copy keeps the
    // converted file out of that folder.
    std::filesystem::copy_file(std::filesystem::path(std::getenv("BELLTIDE_RICHTEXT_FIXTURES")) / "note.odt",
                               folder.file("note.odt"));
    ASSERT_FALSE(testing_support::convertWithLibreOffice(folder.file("note.odt"), "rtf").empty());
    const Document document = readRtf(folder.read("note.rtf"));

    // Ends the test on a wrong count, because the code below indexes paragraphs 0 to 3.
    ASSERT_EQ(document.paragraphs.size(), 4u) << plainText(document);
    const Paragraph& first = document.paragraphs[0];
    // The literal is split before the e because a hex escape takes every hex digit that follows
    // it: \x9Fe would be one escape.
    EXPECT_EQ(paragraphText(first), "Gr\xC3\xBC\xC3\x9F"
                                    "e aus K\xC3\xB6ln f\xC3\xBCr 5 \xE2\x82\xAC");
    ASSERT_NE(runWith(first, "Gr\xC3\xBC\xC3\x9F"
                             "e"),
              nullptr);
    EXPECT_TRUE(runWith(first, "Gr\xC3\xBC\xC3\x9F"
                               "e")
                    ->format.bold);
    EXPECT_FALSE(runWith(first, " aus ")->format.bold);
    EXPECT_TRUE(runWith(first, "K\xC3\xB6ln")->format.italic);
    EXPECT_EQ(first.format.align, Align::Left);

    const Paragraph& second = document.paragraphs[1];
    EXPECT_EQ(second.format.align, Align::Centre);
    ASSERT_NE(runWith(second, "\xE6\xBC\xA2\xE5\xAD\x97"), nullptr);
    EXPECT_TRUE(runWith(second, "\xE6\xBC\xA2\xE5\xAD\x97")->format.underline);
    ASSERT_NE(runWith(second, "red"), nullptr);
    // Colours keep red in the lowest byte, so 0x0000FF is pure red; 32 half-points are 16 points.
    EXPECT_EQ(runWith(second, "red")->format.colour, 0x0000FF);
    EXPECT_EQ(runWith(second, "red")->format.halfPoints, 32);
    EXPECT_EQ(runWith(second, "red")->format.face, "DejaVu Serif");

    const Paragraph& third = document.paragraphs[2];
    EXPECT_EQ(paragraphText(third), "right");
    EXPECT_EQ(third.format.align, Align::Right);
    EXPECT_EQ(third.format.leftIndent, 1440);

    const Paragraph& fourth = document.paragraphs[3];
    EXPECT_EQ(paragraphText(fourth), "first point");
    EXPECT_EQ(fourth.format.bullet, Bullet::Disc);
}

} // namespace
