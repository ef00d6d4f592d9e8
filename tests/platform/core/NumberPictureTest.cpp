/*
 * Checks how number pictures turn a value into fixed-width text and how such text becomes a number
 * again. Three tables drive it: one compares format() with exact text, blanks included, one
 * compares deformat() with a number or an empty optional, and one sends values through both.
 * Separate tests cover text values, values without digits and numbers too wide for the size. The
 * PrintTo() overloads let GoogleTest name a failing row by its picture and value or text.
 */
#include "platform/core/Picture.h"

#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <string>

using core::Picture;

namespace {

struct Shown {
    const char* picture;
    double value;
    const char* text;
};

void PrintTo(const Shown& c, std::ostream* os) {
    *os << c.picture << " " << c.value;
}

class NumberPictureFormat : public ::testing::TestWithParam<Shown> {};

TEST_P(NumberPictureFormat, ShowsTheValueAsThePictureSays) {
    const Shown c = GetParam();
    const Picture picture(c.picture);
    // A picture that can't be parsed gets the Plain kind, so stopping here tells a parse failure
    // from a layout mistake.
    ASSERT_EQ(picture.kind(), core::PictureKind::Number);
    EXPECT_EQ(picture.format(c.value), c.text);
}

// Separators and signs count towards the size: -1234567 under @n-7 needs ten characters, so seven
// hashes appear. Without a sign in the picture the minus is lost, as with @n7 and -5. A "v"
// implies the point: 12.34 under @N8v2 becomes the digits 1234, shown as "1,234" and padded to
// eight. The double nearest 2.675 lies slightly below it, yet @n5.2 must give 2.68, so rounding
// can't work on the exact binary value. A value that rounds to zero, such as -0.004, loses its
// minus.
INSTANTIATE_TEST_SUITE_P(
    Table, NumberPictureFormat,
    ::testing::Values(
        // the pictures the program uses
        Shown{"@n-7", 5, "      5"}, Shown{"@n-7", -5, "     -5"}, Shown{"@n-7", 1234, "  1,234"},
        Shown{"@n-7", -1234567, "#######"}, Shown{"@n7", -5, "      5"},
        Shown{"@n14", 1234567, "     1,234,567"}, Shown{"@n-14", -30, "           -30"},
        Shown{"@N2B", 0, "  "}, Shown{"@N2B", 5, " 5"}, Shown{"@N2B", 12, "12"}, Shown{"@N2B", 123, "##"},
        Shown{"@N6B", 0, "      "}, Shown{"@N6B", 1024, " 1,024"}, Shown{"@N4~%~B", 50, " 50%"},
        Shown{"@N4~%~B", 100, "100%"}, Shown{"@N4~%~B", 0, "    "}, Shown{"@n5.2", 3.5, " 3.50"},
        Shown{"@n5.2", -3.5, " 3.50"}, Shown{"@n5.2", 0, " 0.00"}, Shown{"@n5.2", 999.999, "#####"},
        Shown{"@n3", 999, "999"}, Shown{"@n3", 1000, "###"},
        Shown{"@N30.9", 1234.5, "               1,234.500000000"}, Shown{"@n10.1", 2.25, "       2.3"},
        Shown{"@N20", 123456789012, "     123,456,789,012"},
        // rounding at the places is decimal, half away from zero
        Shown{"@n5.2", 2.675, " 2.68"}, Shown{"@n5.2", 1.005, " 1.01"}, Shown{"@n-6.2", -2.675, " -2.68"},
        Shown{"@n-6.2", -0.004, "  0.00"}, Shown{"@n4", 2.5, "   3"}, Shown{"@n4", 9.5, "  10"},
        Shown{"@n5.1", 99.96, "100.0"},
        // fills, grouping, decimal comma, implied point
        Shown{"@N010", 42, "0000000042"}, Shown{"@N-010", -42, "-000000042"}, Shown{"@N*8", 42, "******42"},
        Shown{"@N_8", 1234, "    1234"}, Shown{"@N12`2", 1234567.891, "1.234.567,89"},
        Shown{"@N12_.2", 1234567.891, "1 234 567.89"}, Shown{"@N8.2", 1234.5, "1,234.50"},
        Shown{"@N8v2", 12.34, "   1,234"}, Shown{"@N08v2", 12.34, "00001234"},
        Shown{"@N8v2", 0.05, "       5"}, Shown{"@N$-8", -5, "     -$5"},
        // signs and currency
        Shown{"@N9.2-", -12.5, "   12.50-"}, Shown{"@N9.2-", 12.5, "   12.50 "},
        Shown{"@N(10.2)", -12.5, "   (12.50)"}, Shown{"@N(10.2)", 12.5, "    12.50 "},
        Shown{"@N$10.2", 1234.5, " $1,234.50"}, Shown{"@N-$10.2", -5, "    -$5.00"},
        Shown{"@N-~EUR ~10", -5, "    -EUR 5"},
        // no size: the number takes the width it needs
        Shown{"@N", 1234567.5, "1,234,568"}, Shown{"@n-", -3, "-3"}, Shown{"@N.3", 0.5, "0.500"}));

TEST(NumberPicture, TooWideForTheSizeShowsARowOfHashesAsWideAsTheSize) {
    EXPECT_EQ(Picture("@N20").format(1e20), std::string(20, '#'));
    EXPECT_EQ(Picture("@n3").format(-1000), "###");
    // The literal percent sign needs room too, so 1000 doesn't fit in four characters although its
    // digits alone would.
    EXPECT_EQ(Picture("@N4~%~B").format(1000), "####");
}

} // namespace

namespace {

struct Read {
    const char* picture;
    const char* text;
    // Empty when the text is refused, which differs from 0, the result for empty or blank text.
    std::optional<double> value;
};

void PrintTo(const Read& c, std::ostream* os) {
    *os << c.picture << " \"" << c.text << "\"";
}

class NumberPictureRead : public ::testing::TestWithParam<Read> {};

TEST_P(NumberPictureRead, ReadsTheNumberBackOrRefusesText) {
    const Read c = GetParam();
    EXPECT_EQ(Picture(c.picture).deformat(c.text), c.value);
}

// The picture decides what a character means. Under @N12`2 the point groups digits, so "12.5"
// reads as 125; under @N8v2 the last two digits are the places, so "1234" is 12.34 and "5" is
// 0.05, while a written point is refused. Reading is looser than showing: @n-7 takes a minus at
// either end, and decimals it would not show.
INSTANTIATE_TEST_SUITE_P(
    Table, NumberPictureRead,
    ::testing::Values(Read{"@n-7", "  -1,234", -1234}, Read{"@n-7", "1234", 1234},
                      Read{"@n-7", "1234-", -1234}, Read{"@n-7", "1.5", 1.5}, Read{"@n-7", "", 0},
                      Read{"@n-7", "   ", 0}, Read{"@N4~%~B", "50%", 50}, Read{"@N4~%~B", " 50%", 50},
                      Read{"@N4~%~B", "    ", 0}, Read{"@N12`2", "1.234.567,89", 1234567.89},
                      Read{"@N12_.2", "1 234 567.89", 1234567.89}, Read{"@N9.2-", "   12.50-", -12.5},
                      Read{"@N(10.2)", "   (12.50)", -12.5}, Read{"@N8v2", "1234", 12.34},
                      Read{"@N8v2", "5", 0.05}, Read{"@N8v2", "-5", -0.05}, Read{"@N*8", "******42", 42},
                      Read{"@N$10.2", " $1,234.50", 1234.5}, Read{"@n5.2", ".5", 0.5},
                      // text that is no number
                      Read{"@n-7", "abc", std::nullopt}, Read{"@n-7", "12a", std::nullopt},
                      Read{"@n-7", "-", std::nullopt}, Read{"@n-7", "1.2.3", std::nullopt},
                      Read{"@n-7", ",5", std::nullopt}, Read{"@N4~%~B", "50 percent", std::nullopt},
                      Read{"@N12`2", "12.5", 125}, Read{"@N8v2", "12.34", std::nullopt}));

struct Kept {
    const char* picture;
    double value;
};

void PrintTo(const Kept& c, std::ostream* os) {
    *os << c.picture << " " << c.value;
}

class NumberPictureRoundTrip : public ::testing::TestWithParam<Kept> {};

TEST_P(NumberPictureRoundTrip, ReadsBackWhatItShows) {
    const Kept c = GetParam();
    const Picture picture(c.picture);
    // The doubles are compared exactly, so a row must fit both the size and the places of its
    // picture. For 123.45 under @N8v2 the text is "  12,345", which divides back to 123.45.
    EXPECT_EQ(picture.deformat(picture.format(c.value)), c.value) << '"' << picture.format(c.value) << '"';
}

// Zero under a picture ending in B shows as blanks, and survives because blanks read as 0. The
// value 9.0e14 has 15 digits and 4 commas, 19 characters in a size of 20.
INSTANTIATE_TEST_SUITE_P(
    Table, NumberPictureRoundTrip,
    ::testing::Values(Kept{"@n-14", -2147483647}, Kept{"@n14", 4294967295.0}, Kept{"@n-7", 0},
                      Kept{"@N2B", 0}, Kept{"@N2B", 31}, Kept{"@N6B", 99999}, Kept{"@N4~%~B", 100},
                      Kept{"@N4~%~B", 0}, Kept{"@n5.2", 12.25}, Kept{"@N-30.9", -123456.123456789},
                      Kept{"@N30.9", 123456.123456789}, Kept{"@n10.1", 2048.5}, Kept{"@N-12`2", -1234.56},
                      Kept{"@N(12.2)", -1234.56}, Kept{"@N12.2-", -0.01}, Kept{"@N8v2", 123.45},
                      Kept{"@N*8", 7}, Kept{"@N-$10.2", -99.99}, Kept{"@N", 1234567}, Kept{"@N20", 9.0e14}));

TEST(NumberPicture, ATextValueIsShownAsTheNumberItHolds) {
    EXPECT_EQ(Picture("@n-7").format("-12"), "    -12");
    // Here text without a number counts as 0, whereas deformat() refuses such text.
    EXPECT_EQ(Picture("@n-7").format("no number"), "      0");
}

// Neither value has digits to lay out, so the field is filled with hashes as for a number that is
// too wide.
TEST(NumberPicture, NotANumberShowsAsOverflow) {
    EXPECT_EQ(Picture("@n5").format(std::numeric_limits<double>::quiet_NaN()), "#####");
    EXPECT_EQ(Picture("@n5").format(std::numeric_limits<double>::infinity()), "#####");
}

} // namespace
