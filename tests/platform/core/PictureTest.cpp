/*
 * Checks how a picture string is sorted into a kind, and what text pictures and unusable ones do
 * with values. The constructor accepts whatever string it gets; kind() then tells whether it was
 * understood, with Plain for the rest. Number layouts are covered here just for the bare @N, while
 * dates and times are checked for their kind alone.
 */
#include "platform/core/Picture.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

using core::Picture;
using core::PictureKind;

namespace {

TEST(Picture, UnderstandsEveryPictureTheProgramUses) {
    // The letter after the @ counts the same in either case, so several pictures appear in both
    // spellings.
    const std::pair<const char*, PictureKind> used[] = {
        {"@D4", PictureKind::Date},     {"@D6", PictureKind::Date},      {"@D11", PictureKind::Date},
        {"@D17", PictureKind::Date},    {"@d17", PictureKind::Date},     {"@T2", PictureKind::Time},
        {"@T3", PictureKind::Time},     {"@t3", PictureKind::Time},      {"@T7", PictureKind::Time},
        {"@t7", PictureKind::Time},     {"@N", PictureKind::Number},     {"@n", PictureKind::Number},
        {"@N2B", PictureKind::Number},  {"@N3", PictureKind::Number},    {"@N4~%~B", PictureKind::Number},
        {"@N6B", PictureKind::Number},  {"@N20", PictureKind::Number},   {"@N30.9", PictureKind::Number},
        {"@n1", PictureKind::Number},   {"@n2", PictureKind::Number},    {"@n3", PictureKind::Number},
        {"@n5.2", PictureKind::Number}, {"@n6", PictureKind::Number},    {"@n7", PictureKind::Number},
        {"@n-7", PictureKind::Number},  {"@n10.1", PictureKind::Number}, {"@n13", PictureKind::Number},
        {"@n14", PictureKind::Number},  {"@n-14", PictureKind::Number},  {"@n20", PictureKind::Number},
        {"@S", PictureKind::Text},      {"@s", PictureKind::Text},       {"@s1", PictureKind::Text},
        {"@s4", PictureKind::Text},     {"@s10", PictureKind::Text},     {"@s19", PictureKind::Text},
        {"@S20", PictureKind::Text},    {"@s30", PictureKind::Text},     {"@s255", PictureKind::Text},
        {"@S1000", PictureKind::Text}};
    for (const auto& [text, kind] : used)
        EXPECT_EQ(Picture(text).kind(), kind) << text;
}

TEST(TextPicture, CutsOrPadsToItsWidthInCharacters) {
    EXPECT_EQ(Picture("@s5").format("abc"), "abc  ");
    EXPECT_EQ(Picture("@S5").format("abcdefg"), "abcde");
    // Width counts characters, not bytes: in UTF-8 these six letters take twelve bytes, and the
    // first three must come out whole.
    EXPECT_EQ(Picture("@s3").format("ÄÖÜäöü"), "ÄÖÜ");
    EXPECT_EQ(Picture("@s4").format("né"), "né  ");
    EXPECT_EQ(Picture("@s20").width(), 20);
    EXPECT_EQ(Picture("@S1000").format(std::string(1500, 'x')), std::string(1000, 'x'));
}

TEST(TextPicture, WithoutAWidthKeepsTheTextAsItIs) {
    // No width means neither padding nor trimming, so the outer blanks survive.
    EXPECT_EQ(Picture("@S").format(" a b  "), " a b  ");
    EXPECT_EQ(Picture("@s").kind(), PictureKind::Text);
}

TEST(TextPicture, ShowsANumberAsPlainText) {
    EXPECT_EQ(Picture("@s6").format(12.5), "12.5  ");
    EXPECT_EQ(Picture("@s6").format(-3), "-3    ");
}

TEST(TextPicture, ReadsTheNumberATextHolds) {
    // The currency sign and comma are skipped, and the minus counts although it stands at the end.
    EXPECT_EQ(Picture("@s20").deformat("$1,234.50-"), -1234.5);
    EXPECT_EQ(Picture("@s20").deformat("no digits"), std::nullopt);
}

TEST(Picture, TrailingBlanksOfThePictureDoNotCount) {
    const Picture picture("@D6                        ");
    EXPECT_EQ(picture.kind(), PictureKind::Date);
    // The blanks are gone from text() as well, so it returns the picture in its short form.
    EXPECT_EQ(picture.text(), "@D6");
}

class MalformedPicture : public ::testing::TestWithParam<std::string> {};

TEST_P(MalformedPicture, FormatsAsPlainTextAndNeverRefuses) {
    const Picture picture(GetParam());
    EXPECT_EQ(picture.kind(), PictureKind::Plain);
    // A width of 0 means that no fixed width applies, so format() neither cuts nor pads.
    EXPECT_EQ(picture.width(), 0);
    EXPECT_EQ(picture.format(12.5), "12.5");
    EXPECT_EQ(picture.format(-3), "-3");
    EXPECT_EQ(picture.format("some text "), "some text ");
    // Reading picks the number out of the surrounding letters; with no digits at all the result is
    // empty, not 0.
    EXPECT_EQ(picture.deformat("ab12.5cd"), 12.5);
    EXPECT_EQ(picture.deformat("none"), std::nullopt);
}

// Many rows are near misses of good pictures: @D6 is a date but @D6X isn't, and @N(5 lacks its
// closing bracket. The long digit runs exceed the range of the built-in integer types, so parsing
// must not rely on the number fitting.
INSTANTIATE_TEST_SUITE_P(Table, MalformedPicture,
                         ::testing::Values("", "@", "@@", "S20", "@Q5", "@P###-##P", "@D", "@D0", "@D99",
                                           "@D19", "@D6X", "@D6BB", "@T", "@T9", "@T0", "@T1:", "@S-1",
                                           "@S5x", "@S99999999999999999999999", "@N5.x", "@N~abc", "@N5x",
                                           "@N-5-", "@N(5", "@N5)", "@N$$5", "@N300", "@N5.100",
                                           "@N" + std::string(500, '9'), "@S" + std::string(500, '9'),
                                           "@D" + std::string(500, '1'), "@N" + std::string(500, '~'),
                                           std::string(10000, '@')));

TEST(Picture, NumberPictureWithoutALayoutShowsTheWholeNumber) {
    const Picture picture("@N");
    EXPECT_EQ(picture.kind(), PictureKind::Number);
    // The bare @N also reports width 0, so kind() and not width() separates it from a malformed
    // picture.
    EXPECT_EQ(picture.width(), 0);
    EXPECT_EQ(picture.format(1234), "1,234");
    EXPECT_EQ(picture.deformat("1,234"), 1234);
}

} // namespace
