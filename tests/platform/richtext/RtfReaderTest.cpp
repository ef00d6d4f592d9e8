/*
 * Feeds small RTF strings to readRtf and checks the resulting Document. One table compares only
 * plain text, to show which input counts as text and which is skipped; a second table checks how
 * list markers become a Bullet. The single tests between them cover nesting limits, character
 * formats and their scope, font names and paragraph formats. The inputs are in memory, and no
 * state is shared between tests.
 */
#include "platform/richtext/RtfReader.h"

#include <gtest/gtest.h>

namespace {

using namespace richtext;

// One input and its expected text. The name becomes part of the test's name, so it may hold only
// letters, digits and underscores, and must be unique in the table.
struct TextCase {
    const char* name;
    std::string rtf;
    std::string text; // the document's plain text
};

class RtfReaderText : public testing::TestWithParam<TextCase> {};

// In the expected texts each paragraph ends with a line feed, including a last one that has no
// \par: "one\par two" gives "one\ntwo\n", while a closing \par adds no empty paragraph.
TEST_P(RtfReaderText, ShowsOnlyTheDocumentsText) {
    EXPECT_EQ(plainText(readRtf(GetParam().rtf)), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(
    Inputs, RtfReaderText,
    testing::Values(
        TextCase{"HexEscapesAreCodePage1252", "{\\rtf1\\ansi Gr\\'fc\\'dfe \\'80 \\'93q\\'94\\par}",
                 "Gr\xC3\xBC\xC3\x9F"
                 "e \xE2\x82\xAC \xE2\x80\x9Cq\xE2\x80\x9D\n"},
        TextCase{"UnicodeSkipsItsStandIn", "{\\rtf1 \\u28450?\\u-10179?\\u-8704?x\\par}",
                 "\xE6\xBC\xA2\xF0\x9F\x98\x80x\n"},
        TextCase{"UnicodeStandInMayBeAHexEscape", "{\\rtf1 \\uc1\\u8364\\'80!\\par}", "\xE2\x82\xAC!\n"},
        TextCase{"UnicodeStandInOfTwo", "{\\rtf1 \\uc2\\u228\\'61\\'65z\\par}", "\xC3\xA4z\n"},
        TextCase{"NoStandInAfterUc0", "{\\rtf1 \\uc0\\u228 b\\par}",
                 "\xC3\xA4"
                 "b\n"},
        TextCase{"SurrogatePair", "{\\rtf1 \\u-10179?\\u-8704?\\par}", "\xF0\x9F\x98\x80\n"},
        TextCase{"StarredUnknownDestinationSkipped", "{\\rtf1 a{\\*\\unknownthing hidden {nested}}b\\par}",
                 "ab\n"},
        TextCase{
            "TablesAndInformationSkipped",
            "{\\rtf1{\\fonttbl{\\f0 Arial;}}{\\colortbl;\\red1\\green2\\blue3;}{\\stylesheet{\\s0 Normal;}}"
            "{\\info{\\title T}{\\author A}}{\\pict\\pngblip 89504e47}text\\par}",
            "text\n"},
        TextCase{"FieldShowsItsResult",
                 "{\\rtf1 {\\field{\\*\\fldinst HYPERLINK \"x\"}{\\fldrslt shown}}\\par}", "shown\n"},
        TextCase{"BinaryDataSkipped", "{\\rtf1 a{\\*\\blob\\bin3 }}}}b\\par}", "ab\n"},
        TextCase{"EscapedSyntaxAndSymbols", "{\\rtf1 \\{x\\}\\\\ a\\~b\\emdash\\tab c\\line d\\par}",
                 "{x}\\ a\xC2\xA0"
                 "b\xE2\x80\x94\tc\xE2\x80\xA8"
                 "d\n"},
        TextCase{"TextAfterLastParagraphKept", "{\\rtf1 one\\par two}", "one\ntwo\n"},
        TextCase{"ControlCharactersDropped",
                 "{\\rtf1 a\\'01\x02"
                 "b\\par}",
                 "ab\n"},
        TextCase{"PlainTextIsReadAsLines", "first\r\nsecond\n", "first\nsecond\n"},
        TextCase{"PlainTextKeepsOnlyWhatCanBeShown", "a\x01\xFF\tb", "a\xEF\xBF\xBD\tb\n"},
        TextCase{"Unterminated", "{\\rtf1 {\\b half", "half\n"},
        TextCase{"StrayClosingBraces", "{\\rtf1 a}}}}b", "ab\n"},
        TextCase{"TruncatedEscapes", "{\\rtf1 a\\'", "a\n"}),
    [](const testing::TestParamInfo<TextCase>& info) { return info.param.name; });

// The text inside the far too deep groups is dropped, but their braces must still be matched.
// Otherwise the reader could not tell where the skipped part ends, and "after" would be lost or
// given the wrong format.
TEST(RtfReader, NestingBeyondTheLimitIsSkippedAndTheRestStillReads) {
    const int depth = 100000;
    const std::string rtf =
        "{\\rtf1 before" + std::string(depth, '{') + "deep" + std::string(depth, '}') + "{\\b after}\\par}";
    const Document document = readRtf(rtf);
    ASSERT_EQ(document.paragraphs.size(), 1u);
    // The bold group differs in format from "before", so it forms a second run; nothing of the
    // skipped groups is left between them.
    ASSERT_EQ(document.paragraphs[0].runs.size(), 2u);
    EXPECT_EQ(document.paragraphs[0].runs[0].text, "before");
    EXPECT_EQ(document.paragraphs[0].runs[1].text, "after");
    EXPECT_TRUE(document.paragraphs[0].runs[1].format.bold);
}

TEST(RtfReader, ShallowNestingStillShowsItsText) {
    std::string rtf = "{\\rtf1 ";
    // With the outer group these make kMaxDepth - 1 open groups, one fewer than the limit, so the
    // text must still be shown.
    for (int i = 0; i < kMaxDepth - 2; ++i)
        rtf += "{";
    rtf += "inner";
    rtf += std::string(kMaxDepth - 2, '}');
    rtf += "\\par}";
    EXPECT_EQ(plainText(readRtf(rtf)), "inner\n");
}

// The five letters mark five states: A has the outer format, B the inner group's changes, C the
// format after that group, D the format after \plain, and E superscript on top of it.
TEST(RtfReader, GroupsKeepTheirFormatAndPlainResetsIt) {
    const Document document =
        readRtf("{\\rtf1{\\fonttbl{\\f0\\fcharset0 Arial;}{\\f1\\fcharset204 Serif;}}"
                "{\\colortbl;\\red255\\green0\\blue0;\\red0\\green0\\blue255;}"
                "\\f1\\fs32\\cf1\\b A{\\i\\b0\\cf2\\highlight1\\ul B}C\\plain D\\super E\\par}");
    ASSERT_EQ(document.paragraphs.size(), 1u);
    const auto& runs = document.paragraphs[0].runs;
    ASSERT_EQ(runs.size(), 5u);
    EXPECT_EQ(runs[0].text, "A");
    // \cf1 picks the first defined colour, because the semicolon that opens the colour table fills
    // entry 0. \red255 is stored as 0xFF and \blue255 as 0xFF0000.
    EXPECT_EQ(runs[0].format,
              (CharFormat{.face = "Serif", .charset = 204, .halfPoints = 32, .colour = 0xFF, .bold = true}));
    // B inherits face, charset and size from the outer group. Only \b0 takes something away, which
    // is why bold is missing here.
    EXPECT_EQ(runs[1].format, (CharFormat{.face = "Serif",
                                          .charset = 204,
                                          .halfPoints = 32,
                                          .colour = 0xFF0000,
                                          .background = 0xFF,
                                          .italic = true,
                                          .underline = true}));
    EXPECT_EQ(runs[2].text, "C");
    // The closing brace brings back everything that the inner group changed, bold included.
    EXPECT_EQ(runs[2].format, runs[0].format);
    EXPECT_EQ(runs[3].format, CharFormat{});
    EXPECT_EQ(runs[4].format.script, Script::Super);
}

TEST(RtfReader, FaceNamesTakeEscapedCharacters) {
    const Document document =
        readRtf("{\\rtf1{\\fonttbl{\\f0\\froman\\fprq2 A\\u8209?B\\'e4\\{\\tab ;}}\\f0 x\\par}");
    ASSERT_EQ(document.paragraphs.size(), 1u);
    EXPECT_EQ(document.paragraphs[0].runs.at(0).format.face, "A\xE2\x80\x91"
                                                             "B\xC3\xA4{");
}

// \par ends a paragraph but keeps its format, so "two" is still centred. \pard resets the format
// before "three".
TEST(RtfReader, ParagraphFormatsUntilPard) {
    const Document document = readRtf("{\\rtf1\\qc\\li720\\ri360\\fi-180\\tx1440\\tx2880 one\\par two\\par"
                                      "\\pard\\qj three\\par}");
    ASSERT_EQ(document.paragraphs.size(), 3u);
    const ParagraphFormat centred{.align = Align::Centre,
                                  .leftIndent = 720,
                                  .rightIndent = 360,
                                  .firstIndent = -180,
                                  .tabStops = {1440, 2880}};
    EXPECT_EQ(document.paragraphs[0].format, centred);
    EXPECT_EQ(document.paragraphs[1].format.align, Align::Centre);
    // Comparing the whole format shows that the indents and tab stops are gone too, not just the
    // alignment.
    EXPECT_EQ(document.paragraphs[2].format, (ParagraphFormat{.align = Align::Justify}));
}

// One list paragraph as a writer might put it, with the kind of list that has to be recognised.
// The name follows the same rules as in TextCase.
struct BulletCase {
    const char* name;
    std::string rtf;
    Bullet bullet;
};

class RtfReaderBullets : public testing::TestWithParam<BulletCase> {};

// The plain text is checked as well because the marker is also written out as text in the RTF, and
// must become the bullet instead of showing up before "item".
TEST_P(RtfReaderBullets, KnowsTheListKind) {
    const Document document = readRtf(GetParam().rtf);
    ASSERT_EQ(document.paragraphs.size(), 1u);
    EXPECT_EQ(document.paragraphs[0].format.bullet, GetParam().bullet);
    EXPECT_EQ(plainText(document), "item\n");
}

// The old style states its kind in the \pn group: \pnlvlblt is a bullet, \pndec decimal, \pnucrm
// upper-case Roman. The ListTable inputs carry no list table for \ls to refer to, so the kind has
// to come from the marker in \listtext: a bullet character, "2." for decimal, "b)" for lower-case
// letters.
INSTANTIATE_TEST_SUITE_P(
    Writers, RtfReaderBullets,
    testing::Values(
        BulletCase{"OldStyleBullet",
                   "{\\rtf1{\\pntext\\f1\\'b7\\tab}{\\*\\pn\\pnlvlblt\\pnf1{\\pntxtb\\'b7}}item\\par}",
                   Bullet::Disc},
        BulletCase{"OldStyleNumbers",
                   "{\\rtf1{\\pntext 1.\\tab}{\\*\\pn\\pnlvlbody\\pndec{\\pntxta .}}item\\par}",
                   Bullet::Decimal},
        BulletCase{"OldStyleRoman", "{\\rtf1{\\*\\pn\\pnlvlbody\\pnucrm{\\pntxta .}}item\\par}",
                   Bullet::UpperRoman},
        BulletCase{"ListTableBullet", "{\\rtf1{\\listtext\\pard\\plain \\u8226\\'95\\tab}\\ls1 item\\par}",
                   Bullet::Disc},
        BulletCase{"ListTableNumber", "{\\rtf1{\\listtext\\pard\\plain 2.\\tab}\\ls1 item\\par}",
                   Bullet::Decimal},
        BulletCase{"ListTableLetter", "{\\rtf1{\\listtext\\pard\\plain b)\\tab}\\ls2 item\\par}",
                   Bullet::LowerAlpha}),
    [](const testing::TestParamInfo<BulletCase>& info) { return info.param.name; });

} // namespace
