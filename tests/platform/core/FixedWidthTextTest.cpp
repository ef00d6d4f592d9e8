/*
 * Checks trimming, counting, clipping and padding of UTF-8 text measured in characters, so that an
 * accented letter takes one place.
 */
#include "platform/core/FixedWidthText.h"

#include <gtest/gtest.h>

using namespace core;

namespace {

// A tab does not count as a blank here and stays at the end.
TEST(FixedWidthText, TrimRightDropsOnlyTrailingBlanks) {
    EXPECT_EQ(trimRight("  a b  "), "  a b");
    EXPECT_EQ(trimRight("   "), "");
    EXPECT_EQ(trimRight(""), "");
    EXPECT_EQ(trimRight("a\t"), "a\t");
}

TEST(FixedWidthText, CountsCharactersNotBytes) {
    EXPECT_EQ(characterCount("abc"), 3u);
    EXPECT_EQ(characterCount("Müller"), 6u);
    EXPECT_EQ(characterCount("€5"), 2u);
    EXPECT_EQ(characterCount("😀"), 1u);
}

TEST(FixedWidthText, ClipNeverSplitsACharacter) {
    EXPECT_EQ(clipText("Müller", 2), "Mü");
    // € takes three bytes, so a cut after two bytes would leave a broken character.
    EXPECT_EQ(clipText("€€€", 2), "€€");
    EXPECT_EQ(clipText("abc", 10), "abc");
    EXPECT_EQ(clipText("abc", 0), "");
}

TEST(FixedWidthText, FitCutsOrPadsToTheWidth) {
    EXPECT_EQ(fitToWidth("ab", 4), "ab  ");
    EXPECT_EQ(fitToWidth("Müller", 3), "Mül");
    EXPECT_EQ(fitToWidth("é", 3), "é  ");
    EXPECT_EQ(fitToWidth("", 2), "  ");
}

} // namespace
