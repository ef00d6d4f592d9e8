/*
 * Checks the functions that edit a rich text document: formatting characters and paragraphs,
 * removing and inserting text, and finding words and passages. Most tests take a fresh sample(),
 * change it through one function, and compare its plain text, its bold runs or the whole document.
 * Positions run through the whole document in UTF-16 units, and a paragraph's end takes one
 * position, as its newline does in plainText. Ranges leave out their end position. The formatting
 * and removal ranges stand in tables, so a new case needs only a new row.
 */
#include "platform/richtext/DocumentEdit.h"

#include <gtest/gtest.h>

namespace {

using namespace richtext;

CharFormat bold() {
    CharFormat format;
    format.bold = true;
    return format;
}

// "ab€d" / "😀f" / "" : positions 0..4 the first paragraph (its end at 4), 5..8 the second (the emoji is two
// units), 9 the empty third.
Document sample() {
    // The euro sign is three bytes but one unit, the emoji four bytes but two units, so counting
    // bytes or whole characters instead of units gives wrong positions.
    return Document{{Paragraph{{},
                               {Run{"ab\xE2\x82\xAC"
                                    "d",
                                    {}}}},
                     Paragraph{{.align = Align::Right},
                               {Run{"\xF0\x9F\x98\x80"
                                    "f",
                                    {}}}},
                     Paragraph{}}};
}

// Gives one entry per bold run, not per stretch of bold text: a stretch needlessly split in two
// runs would give two entries and fail the comparison.
std::vector<std::string> boldTexts(const Document& document) {
    std::vector<std::string> texts;
    for (const Paragraph& paragraph : document.paragraphs)
        for (const Run& run : paragraph.runs)
            if (run.format.bold)
                texts.push_back(run.text);
    return texts;
}

struct FormatCase {
    const char* name;
    int from;
    int to;
    std::vector<std::string> bold;
};

class FormatCharacters : public testing::TestWithParam<FormatCase> {};

TEST_P(FormatCharacters, FormatsExactlyTheRange) {
    Document document = sample();
    formatCharacters(document, GetParam().from, GetParam().to, [](CharFormat& f) { f.bold = true; });
    EXPECT_EQ(boldTexts(document), GetParam().bold);
    // Formatting may split runs but must leave the text as it was.
    EXPECT_EQ(plainText(document), plainText(sample()));
}

// From 3 to 7 covers the d at 3, the paragraph's end at 4 and the emoji at 5 and 6, but not the f
// at 7. The ends may come in either order, and those outside the document are cut to it: 100 means
// the end and -5 the start. The names become part of the test names, so they must be unique and
// made of letters and digits.
INSTANTIATE_TEST_SUITE_P(Ranges, FormatCharacters,
                         testing::Values(FormatCase{"InsideARun", 1, 3, {"b\xE2\x82\xAC"}},
                                         FormatCase{"Backwards", 3, 1, {"b\xE2\x82\xAC"}},
                                         FormatCase{"Empty", 2, 2, {}},
                                         FormatCase{"AcrossParagraphs", 3, 7, {"d", "\xF0\x9F\x98\x80"}},
                                         FormatCase{"Everything",
                                                    0,
                                                    100,
                                                    {"ab\xE2\x82\xAC"
                                                     "d",
                                                     "\xF0\x9F\x98\x80"
                                                     "f"}},
                                         FormatCase{"BeforeTheStart", -5, 1, {"a"}}),
                         [](const testing::TestParamInfo<FormatCase>& info) { return info.param.name; });

TEST(DocumentEdit, FormattingTwiceMergesRunsAgain) {
    Document document = sample();
    formatCharacters(document, 1, 2, [](CharFormat& f) { f.bold = true; });
    // The first call leaves three runs, "a", "b" and the rest. After the second all three have the
    // same format, and since the comparison includes the runs, they must have been joined into one
    // again.
    formatCharacters(document, 1, 2, [](CharFormat& f) { f.bold = false; });
    EXPECT_EQ(document, sample());
}

TEST(DocumentEdit, ParagraphFormatsCoverEveryTouchedParagraph) {
    Document document = sample();
    // Position 2 lies in the first paragraph and 6 inside the second, so both are centred whole
    // although the range covers only parts of them. The third starts at 9 and keeps its alignment.
    formatParagraphs(document, 2, 6, [](ParagraphFormat& f) { f.align = Align::Centre; });
    EXPECT_EQ(document.paragraphs[0].format.align, Align::Centre);
    EXPECT_EQ(document.paragraphs[1].format.align, Align::Centre);
    EXPECT_EQ(document.paragraphs[2].format.align, Align::Left);
    Document empty;
    // An empty document still has a paragraph to format after the call, so a bullet can be chosen
    // before anything is typed.
    formatParagraphs(empty, 0, 0, [](ParagraphFormat& f) { f.bullet = Bullet::Disc; });
    ASSERT_EQ(empty.paragraphs.size(), 1u);
    EXPECT_EQ(paragraphFormatAt(empty, 0).bullet, Bullet::Disc);
}

struct RemoveCase {
    const char* name;
    int from;
    int to;
    std::string text;
};

class RemoveRange : public testing::TestWithParam<RemoveCase> {};

TEST_P(RemoveRange, JoinsWhatIsLeft) {
    Document document = sample();
    removeRange(document, GetParam().from, GetParam().to);
    EXPECT_EQ(plainText(document), GetParam().text);
    // The length shrinks by exactly the width of the range, which holds only for ranges inside the
    // document. A case that reaches past either end would need another expectation.
    EXPECT_EQ(documentLength(document), documentLength(sample()) - std::abs(GetParam().to - GetParam().from));
}

// From 4 to 5 is only the first paragraph's end, so its text and the next one's join. From 3 to 7
// takes the d, that end and the emoji, which leaves the f behind the euro sign. The emoji has to
// go as both its units, 5 and 6.
INSTANTIATE_TEST_SUITE_P(Ranges, RemoveRange,
                         testing::Values(RemoveCase{"InsideARun", 1, 3,
                                                    "ad\n\xF0\x9F\x98\x80"
                                                    "f\n\n"},
                                         RemoveCase{"AParagraphEnd", 4, 5,
                                                    "ab\xE2\x82\xAC"
                                                    "d\xF0\x9F\x98\x80"
                                                    "f\n\n"},
                                         RemoveCase{"AcrossParagraphs", 3, 7,
                                                    "ab\xE2\x82\xAC"
                                                    "f\n\n"},
                                         RemoveCase{"AWholeEmoji", 5, 7,
                                                    "ab\xE2\x82\xAC"
                                                    "d\nf\n\n"}),
                         [](const testing::TestParamInfo<RemoveCase>& info) { return info.param.name; });

TEST(DocumentEdit, InsertedLinesBecomeParagraphsInTheGivenFormat) {
    Document document = sample();
    const int after = insertText(document, 2, "X\nY", bold());
    // The position returned is the one behind the inserted text: 2 plus one each for X, the new
    // paragraph's end and Y.
    EXPECT_EQ(after, 5);
    EXPECT_EQ(plainText(document), "abX\nY\xE2\x82\xAC"
                                   "d\n\xF0\x9F\x98\x80"
                                   "f\n\n");
    EXPECT_EQ(boldTexts(document), (std::vector<std::string>{"X", "Y"}));
    // The paragraph made by the split takes the format of the one it was split from.
    EXPECT_EQ(document.paragraphs[1].format, document.paragraphs[0].format);
    // Position 3 is the end of the first paragraph, just behind the X, so the format there is that
    // of the X.
    EXPECT_EQ(characterFormatAt(document, 3), bold());
    EXPECT_EQ(characterFormatAt(document, 1), CharFormat{});

    Document empty;
    EXPECT_EQ(insertText(empty, 0, "new", bold()), 3);
    EXPECT_EQ(plainText(empty), "new\n");
}

TEST(DocumentEdit, TheWordAtAPosition) {
    // The first paragraph takes positions 0 to 12: "one" at 0, the word split over two runs at 4
    // to 7, the comma at 8, the blank at 9, the CJK characters at 10 and 11, and its end at 12.
    // "last" starts at 13.
    const Document document{
        {Paragraph{
             {}, {richtext::Run{"one t\xC3\xA4", {}}, richtext::Run{"st, \xE6\xBC\xA2\xE5\xAD\x97", bold()}}},
         Paragraph{{}, {richtext::Run{"last", {}}}}}};
    // Each case pairs a position with the word's start and the position behind its last character.
    // A position right behind a word still belongs to it, as 8 does; where no word touches the
    // position, the range is empty and stays there.
    const std::vector<std::pair<int, std::pair<int, int>>> cases{
        {0, {0, 3}},    {2, {0, 3}},    {3, {0, 3}}, // inside the first word and at its end
        {5, {4, 8}},    {8, {4, 8}},                 // a word across two runs, non-ASCII letters in it
        {9, {9, 9}},                                 // between a comma and a blank
        {11, {10, 12}},                              // CJK characters
        {13, {13, 17}}, {17, {13, 17}},              // the next paragraph
    };
    for (const auto& [position, word] : cases)
        EXPECT_EQ(wordAt(document, position), word) << position;
}

TEST(DocumentEdit, TextOfARangeAndFinding) {
    const Document document = sample();
    EXPECT_EQ(textOf(document, 3, 8), "d\n\xF0\x9F\x98\x80"
                                      "f");
    // The last argument asks for matching case: without it "F" finds the f at 7, with it nothing.
    EXPECT_EQ(findText(document, "F", 0, false), 7);
    EXPECT_EQ(findText(document, "F", 0, true), std::nullopt);
    // The only match starts at 0, before the starting position, and the search does not go round
    // to it.
    EXPECT_EQ(findText(document, "AB", 1, false), std::nullopt);
    // A match may run over a paragraph's end, which is sought as a newline: here 2 to 4.
    EXPECT_EQ(findText(document,
                       "\xE2\x82\xAC"
                       "d\n",
                       0, true),
              2);
}

} // namespace
