/*
 * Checks upper-casing and case-blind comparison of UTF-8 text on letters of the Western code page.
 */
#include "platform/core/CaseFolding.h"

#include <gtest/gtest.h>

using namespace core;

namespace {

TEST(CaseFolding, UpperCasesEveryLetterOfTheWesternCodePage) {
    EXPECT_EQ(upperCase("abc xyz 123"), "ABC XYZ 123");
    EXPECT_EQ(upperCase("àéîõüçñøþ"), "ÀÉÎÕÜÇÑØÞ");
    EXPECT_EQ(upperCase("ÿ œ š ž"), "Ÿ Œ Š Ž");
}

// ÷ lies 32 above × just as most accented small letters lie above their capitals, so a plain
// offset would turn it into ×.
TEST(CaseFolding, KeepsWhatHasNoUpperCase) {
    EXPECT_EQ(upperCase("÷ ß µ € 日本"), "÷ ß µ € 日本");
    EXPECT_EQ(upperCase("ALREADY"), "ALREADY");
}

TEST(CaseFolding, ComparesWithoutRegardToCase) {
    EXPECT_TRUE(equalsIgnoringCase("Müller", "MÜLLER"));
    EXPECT_FALSE(equalsIgnoringCase("Müller", "Muller"));
    EXPECT_FALSE(equalsIgnoringCase("abc", "abcd"));
}

} // namespace
