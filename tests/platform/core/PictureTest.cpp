#include "platform/core/Picture.h"

#include <gtest/gtest.h>

#include <string>

using core::Picture;
using core::PictureKind;

namespace {

TEST(TextPicture, CutsOrPadsToItsWidthInCharacters) {
    EXPECT_EQ(Picture("@s5").format("abc"), "abc  ");
    EXPECT_EQ(Picture("@S5").format("abcdefg"), "abcde");
    EXPECT_EQ(Picture("@s3").format("ÄÖÜäöü"), "ÄÖÜ");
    EXPECT_EQ(Picture("@s4").format("né"), "né  ");
    EXPECT_EQ(Picture("@s20").width(), 20);
    EXPECT_EQ(Picture("@S1000").format(std::string(1500, 'x')), std::string(1000, 'x'));
}

TEST(TextPicture, WithoutAWidthKeepsTheTextAsItIs) {
    EXPECT_EQ(Picture("@S").format(" a b  "), " a b  ");
    EXPECT_EQ(Picture("@s").kind(), PictureKind::Text);
}

TEST(TextPicture, ShowsANumberAsPlainText) {
    EXPECT_EQ(Picture("@s6").format(12.5), "12.5  ");
    EXPECT_EQ(Picture("@s6").format(-3), "-3    ");
}

TEST(TextPicture, ReadsTheNumberATextHolds) {
    EXPECT_EQ(Picture("@s20").deformat("$1,234.50-"), -1234.5);
    EXPECT_EQ(Picture("@s20").deformat("no digits"), std::nullopt);
}

TEST(Picture, TrailingBlanksOfThePictureDoNotCount) {
    const Picture picture("@D6                        ");
    EXPECT_EQ(picture.kind(), PictureKind::Date);
    EXPECT_EQ(picture.text(), "@D6");
}

class MalformedPicture : public ::testing::TestWithParam<std::string> {};

TEST_P(MalformedPicture, FormatsAsPlainTextAndNeverRefuses) {
    const Picture picture(GetParam());
    EXPECT_EQ(picture.kind(), PictureKind::Plain);
    EXPECT_EQ(picture.width(), 0);
    EXPECT_EQ(picture.format(12.5), "12.5");
    EXPECT_EQ(picture.format(-3), "-3");
    EXPECT_EQ(picture.format("some text "), "some text ");
    EXPECT_EQ(picture.deformat("ab12.5cd"), 12.5);
    EXPECT_EQ(picture.deformat("none"), std::nullopt);
}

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
    EXPECT_EQ(picture.width(), 0);
    EXPECT_EQ(picture.format(1234), "1,234");
    EXPECT_EQ(picture.deformat("1,234"), 1234);
}

} // namespace
