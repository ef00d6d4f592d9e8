/*
 * Checks writing doubles as short text, stripping text down to a plain number, and reading one.
 */
#include "platform/core/NumberText.h"

#include <gtest/gtest.h>

using namespace core;

namespace {

TEST(NumberText, WritesTheShortestTextThatReadsBack) {
    EXPECT_EQ(numberToText(3), "3");
    EXPECT_EQ(numberToText(-1.5), "-1.5");
    EXPECT_EQ(numberToText(0.1), "0.1");
    EXPECT_EQ(numberToText(-0.0), "0");
    EXPECT_EQ(numberToText(1e20), "100000000000000000000");
    EXPECT_EQ(numberToText(4294967295.0), "4294967295");
}

TEST(NumberText, KeepsDigitsPointAndSignOfAText) {
    EXPECT_EQ(plainNumberText("$1,234.50-"), "-1234.50");
    EXPECT_EQ(plainNumberText(" -12 "), "-12");
    EXPECT_EQ(plainNumberText(".5"), ".5");
    // The first point stays and later ones are dropped, so the digits run together.
    EXPECT_EQ(plainNumberText("1.2.3"), "1.23");
    EXPECT_EQ(plainNumberText("abc"), "");
    EXPECT_EQ(plainNumberText(""), "");
}

TEST(NumberText, ReadsThePlainNumber) {
    EXPECT_EQ(readPlainNumber("0.5"), 0.5);
    EXPECT_EQ(readPlainNumber("about 3 days"), 3);
    EXPECT_EQ(readPlainNumber("-"), std::nullopt);
    // Four hundred nines exceed the largest double, about 1.8e308, so no value comes back.
    EXPECT_EQ(readPlainNumber(std::string(400, '9')), std::nullopt);
}

} // namespace
