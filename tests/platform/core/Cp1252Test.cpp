/*
 * Checks the conversion between Windows-1252 bytes and UTF-8, in both directions and for input
 * that one side cannot express.
 */
#include "platform/core/Cp1252.h"

#include <gtest/gtest.h>

using namespace core;

namespace {

TEST(Cp1252, EveryByteSurvivesTheWayToUtf8AndBack) {
    std::string all;
    for (int b = 0; b < 256; ++b)
        all += static_cast<char>(b);
    EXPECT_EQ(cp1252FromUtf8(utf8FromCp1252(all)), all);
}

TEST(Cp1252, ConvertsTheCodePagesOwnCharacters) {
    EXPECT_EQ(utf8FromCp1252("\x80 \x93quoted\x94 caf\xE9 \x9F"), "€ “quoted” café Ÿ");
    EXPECT_EQ(cp1252FromUtf8("€ “quoted” café Ÿ"), "\x80 \x93quoted\x94 caf\xE9 \x9F");
}

// One mark stands for a whole character: the six bytes of 日本 give two marks.
TEST(Cp1252, MarksCharactersTheCodePageLacks) {
    EXPECT_EQ(cp1252FromUtf8("日本 ok"), "?? ok");
    EXPECT_EQ(cp1252FromUtf8("😀"), "?");
}

TEST(Cp1252, MarksBytesThatAreNoUtf8) {
    // The literal is split because \xFF followed directly by b would read as one longer hex
    // escape.
    EXPECT_EQ(cp1252FromUtf8("a\xFF"
                             "b"),
              "a?b");
    EXPECT_EQ(cp1252FromUtf8("\xC3"), "?");         // cut sequence
    EXPECT_EQ(cp1252FromUtf8("\xC0\x80"), "?");     // overlong
    EXPECT_EQ(cp1252FromUtf8("\xED\xA0\x80"), "?"); // surrogate
    EXPECT_EQ(cp1252FromUtf8("\xC3(x"), "?(x");     // a lead byte without its continuation
}

} // namespace
