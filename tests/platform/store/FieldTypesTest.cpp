#include "platform/store/FieldTypes.h"
#include "platform/store/BlindCollation.h"

#include <gtest/gtest.h>

TEST(FixedText, StringIsCutToItsWidthWithoutSplittingACharacter) {
    store::String<5> text = "abcd\xC3\xA9xyz"; // the fifth and sixth bytes are one character
    EXPECT_EQ(text.str(), "abcd");
    text = "ab   ";
    EXPECT_EQ(text.str(), "ab");
    EXPECT_TRUE(text == "ab  ");
}

TEST(FixedText, CStringKeepsRoomForItsEndAndSecretIsNeverCut) {
    store::CString<4> text = "abcdef";
    EXPECT_EQ(text.str(), "abc");
    store::Secret<3> secret = "a long sealed value";
    EXPECT_EQ(secret.str(), "a long sealed value");
}

TEST(FixedText, BlankTextCountsAsEmpty) {
    EXPECT_TRUE(store::CString<10>("   ").empty());
    EXPECT_FALSE(store::CString<10>(" x ").empty());
}

TEST(BlindCollation, FoldsCaseAndIgnoresTrailingBlanks) {
    EXPECT_EQ(store::compareBlind("Smith", "SMITH  "), 0);
    EXPECT_LT(store::compareBlind("apple", "Banana"), 0);
    EXPECT_GT(store::compareBlind("ab", "A"), 0);
    EXPECT_LT(store::compareBlind("a b", "a c"), 0);
}
