/*
 * Checks the text field types and the case-blind comparison on values in memory, with no file
 * behind them. Assigning to a fixed type cuts the text to its width in characters, while fits and
 * refusal judge a text beforehand by the same count. compareBlind is checked by the sign of its
 * result.
 */
#include "platform/store/FieldTypes.h"
#include "platform/store/BlindCollation.h"
#include "tests/support/RepeatedText.h"

#include <gtest/gtest.h>

using testing_support::repeated;

TEST(FixedText, StringIsCutToItsWidthInCharactersWithoutSplittingOne) {
    // Five characters are kept in six bytes. A hex escape runs on through any hex digits after it,
    // so the text following \xA9 must not start with one.
    store::String<5> text = "abcd\xC3\xA9xyz"; // the fifth character takes two bytes
    EXPECT_EQ(text.str(), "abcd\xC3\xA9");
    text = "ab   ";
    EXPECT_EQ(text.str(), "ab");
    EXPECT_TRUE(text == "ab  ");
}

// A width names characters, whatever bytes they take: a name typed in any script fills its field.
TEST(FixedText, AFieldHoldsAsManyCharactersAsItsWidthInAnyScript) {
    const std::string yo = "\xD0\x81"; // Ё
    const store::String<60> name = repeated(yo, 40);
    EXPECT_EQ(name.str(), repeated(yo, 40));
    const store::String<20> category = "Домашние дела";
    EXPECT_EQ(category.str(), "Домашние дела");
    const store::CString<6> mixed = "äß€中x and more"; // five characters of one to three bytes kept
    EXPECT_EQ(mixed.str(), "äß€中x");
    const store::Memo<3> memo = "日本語です";
    EXPECT_EQ(memo.str(), "日本語");
}

TEST(FixedText, FitsAndRefusalCountCharactersAsTheUserSeesThem) {
    struct Case {
        const char* what;
        std::string text;
        bool fits;
    };
    const std::string yo = "\xD0\x81";
    // The third text has 63 characters with its blanks, yet fits 60, since trailing blanks are not
    // counted.
    const Case cases[] = {
        {"60 two-byte letters", repeated(yo, 60), true},
        {"61 two-byte letters", repeated(yo, 61), false},
        {"60 letters and trailing blanks", repeated(yo, 60) + "   ", true},
        {"60 three-byte signs", repeated("€", 60), true},
        {"61 ASCII letters", repeated("a", 61), false},
        {"empty", "", true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(store::String<60>::fits(c.text), c.fits) << c.what;
        EXPECT_EQ(store::String<60>::refusal(c.text).empty(), c.fits) << c.what;
    }
    // These 61 letters take 122 bytes; the message gives the characters.
    EXPECT_EQ(
        store::String<60>::refusal(repeated(yo, 61)),
        "The text is too long to be kept: this field holds at most 60 characters, and 61 were entered.");
    // A CSTRING keeps room for its end; a password is never refused, its sealed form is longer.
    EXPECT_TRUE(store::CString<4>::fits("äßx"));
    // Four characters are one too many, as a width of 4 leaves 3 for text.
    EXPECT_FALSE(store::CString<4>::fits("äßxy"));
    EXPECT_TRUE(store::Secret<3>::fits("a long sealed value"));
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
    // By bytes 'B' (0x42) comes before 'a' (0x61); folding case puts apple first.
    EXPECT_LT(store::compareBlind("apple", "Banana"), 0);
    EXPECT_GT(store::compareBlind("ab", "A"), 0);
    // Only trailing blanks are ignored: the inner one is compared, then b against c decides.
    EXPECT_LT(store::compareBlind("a b", "a c"), 0);
}
