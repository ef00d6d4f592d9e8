/*
 * Writes documents with writeRtf, reads them back with readRtf and expects an equal Document.
 * Small helpers build the formats and paragraphs, so that each case names just what differs from
 * the defaults. Because writer and reader are tested as a pair, a mistake that both share would
 * not show here. DocumentPrinter.h is included so that a mismatch prints both documents readably.
 */
#include "platform/richtext/RtfReader.h"
#include "platform/richtext/RtfWriter.h"
#include "tests/platform/richtext/DocumentPrinter.h"

#include <gtest/gtest.h>

namespace {

using namespace richtext;

CharFormat plain() {
    return CharFormat{};
}

// Starts from the default format and lets the callback change it, so the cases stay right if a
// default changes.
CharFormat with(const std::function<void(CharFormat&)>& change) {
    CharFormat format;
    change(format);
    return format;
}

// Takes both arguments by value and moves them into the result; without a format the paragraph has
// the defaults.
Paragraph paragraph(std::vector<Run> runs, ParagraphFormat format = {}) {
    return Paragraph{std::move(format), std::move(runs)};
}

// The name becomes part of the test's name and may hold only letters, digits and underscores.
struct RoundTripCase {
    const char* name;
    Document document;
};

class RtfRoundTrip : public testing::TestWithParam<RoundTripCase> {};

// The RTF itself is added to the failure message, because a mismatch alone does not tell whether
// the writer or the reader lost something.
TEST_P(RtfRoundTrip, ReadsBackWhatWasWritten) {
    const Document& document = GetParam().document;
    const std::string rtf = writeRtf(document);
    EXPECT_EQ(readRtf(rtf), document) << rtf;
    // The loop variable is unsigned because a plain char may be signed: a byte such as 0xC3 would
    // then be negative and pass the comparison. Characters beyond ASCII must therefore have been
    // written as escapes.
    for (const unsigned char c : rtf)
        EXPECT_LT(c, 0x80) << "RTF is written in ASCII: " << rtf;
}

INSTANTIATE_TEST_SUITE_P(
    Documents, RtfRoundTrip,
    testing::Values(
        RoundTripCase{"Empty", Document{}},
        RoundTripCase{"EmptyParagraphsKept",
                      Document{{paragraph({}), paragraph({{"x", plain()}}), paragraph({})}}},
        RoundTripCase{"WesternLetters", Document{{paragraph({{"Gr\xC3\xBC\xC3\x9F"
                                                              "e \xC3\xA4 \xE2\x82\xAC 5",
                                                              plain()}})}}},
        RoundTripCase{
            "CjkAndBeyondThePlane",
            Document{{paragraph({{"\xE6\xBC\xA2\xE5\xAD\x97 \xF0\x9F\x98\x80 \xE2\x82\xAC", plain()}})}}},
        RoundTripCase{"CharacterFormats",
                      Document{{paragraph({
                          {"bold ", with([](CharFormat& f) { f.bold = true; })},
                          {"italic ", with([](CharFormat& f) { f.italic = true; })},
                          {"under ", with([](CharFormat& f) { f.underline = true; })},
                          {"red ", with([](CharFormat& f) { f.colour = 0x0000FF; })},
                          {"on yellow ", with([](CharFormat& f) { f.background = 0x00FFFF; })},
                          {"big ", with([](CharFormat& f) { f.halfPoints = 40; })},
                          {"serif", with([](CharFormat& f) { f.face = "DejaVu Serif"; })},
                          {"greek", with([](CharFormat& f) {
                               // Face and charset are set together because RTF keeps both in the
                               // same font table entry, the charset as \fcharset beside the name.
                               f.face = "DejaVu Sans";
                               f.charset = 161;
                           })},
                          {"2", with([](CharFormat& f) { f.script = Script::Super; })},
                          {"i", with([](CharFormat& f) { f.script = Script::Sub; })},
                      })}}},
        RoundTripCase{"ParagraphFormats",
                      Document{{paragraph({{"centre", plain()}}, {.align = Align::Centre}),
                                paragraph({{"right", plain()}}, {.align = Align::Right, .rightIndent = 720}),
                                paragraph({{"justified", plain()}},
                                          {.align = Align::Justify, .leftIndent = 1440, .firstIndent = -360}),
                                paragraph({{"a\tb\tc", plain()}}, {.tabStops = {720, 2880}}),
                                paragraph({{"dot", plain()}}, {.bullet = Bullet::Disc}),
                                paragraph({{"one", plain()}}, {.bullet = Bullet::Decimal}),
                                paragraph({{"a", plain()}}, {.bullet = Bullet::LowerAlpha}),
                                paragraph({{"B", plain()}}, {.bullet = Bullet::UpperAlpha}),
                                paragraph({{"iii", plain()}}, {.bullet = Bullet::LowerRoman}),
                                paragraph({{"IV", plain()}}, {.bullet = Bullet::UpperRoman})}}},
        RoundTripCase{"SyntaxCharactersAndLineBreaks",
                      Document{{paragraph({{"{braces} \\ back\xE2\x80\xA8next line; semi", plain()}})}}},
        RoundTripCase{
            "FaceNamesWithSyntax",
            Document{{paragraph({{"x", with([](CharFormat& f) { f.face = "Odd; {Face} \\ \xC3\xA4"; })}})}}}),
    [](const testing::TestParamInfo<RoundTripCase>& info) { return info.param.name; });

} // namespace
