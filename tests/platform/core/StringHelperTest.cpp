/*
 * Checks two text helpers: a test for how a text ends, and a replacement inside a buffer of fixed
 * width. Each has a StringHelper member and a free function in core, and the tests compare both
 * forms. Tables hold the cases, and trailing blanks matter throughout: EndsWith() ignores them,
 * while ReplaceAll() adds them to fill the width.
 */
#include "platform/core/StringHelper.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

using core::StringHelper;

namespace {

struct EndsWithCase {
    const char* text;
    const char* tail;
    bool ignoringCase;
    bool caseSensitive;
};

void PrintTo(const EndsWithCase& c, std::ostream* out) {
    *out << '"' << c.text << "\" \"" << c.tail << '"';
}

class EndsWithTest : public ::testing::TestWithParam<EndsWithCase> {};

TEST_P(EndsWithTest, ComparesTheTailWithoutTrailingBlanks) {
    const EndsWithCase c = GetParam();
    EXPECT_EQ(StringHelper::EndsWith(c.text, c.tail, true), c.ignoringCase);
    EXPECT_EQ(StringHelper::EndsWith(c.text, c.tail, false), c.caseSensitive);
    // The free function has no case argument and must agree with the member called with false.
    EXPECT_EQ(core::EndsWith(c.text, c.tail), c.caseSensitive);
}

// Blanks are dropped from both sides, so "name   " ends with "me  ". A tail that is empty or all
// blanks matches nothing. Ignoring case also covers accented letters, as the last row shows.
INSTANTIATE_TEST_SUITE_P(Table, EndsWithTest,
                         ::testing::Values(EndsWithCase{"/home/me/Backup/", "/", true, true},
                                           EndsWithCase{"/home/me/Backup", "/", false, false},
                                           EndsWithCase{"Photos.JPG", ".jpg", true, false},
                                           EndsWithCase{"Photos.jpg", ".jpg", true, true},
                                           EndsWithCase{"name   ", "me  ", true, true},
                                           EndsWithCase{"folder", "", false, false},
                                           EndsWithCase{"folder", "   ", false, false},
                                           EndsWithCase{"ab", "xab", false, false},
                                           EndsWithCase{"name", "na", false, false},
                                           EndsWithCase{"caf\xC3\xA9", "\xC3\xA9", true, true},
                                           EndsWithCase{"CAF\xC3\x89", "\xC3\xA9", true, false}));

struct ReplaceCase {
    const char* name;
    std::string buffer;
    // Counted in characters, so an accented letter of two bytes takes one place.
    std::size_t width;
    const char* oldText;
    const char* newText;
    bool ignoreCase;
    std::string expected;
};

void PrintTo(const ReplaceCase& c, std::ostream* out) {
    *out << c.name;
}

class ReplaceAllTest : public ::testing::TestWithParam<ReplaceCase> {};

TEST_P(ReplaceAllTest, ReplacesInAFixedWidthBuffer) {
    const ReplaceCase c = GetParam();
    // The call changes its argument, so it works on a copy of the row's text.
    std::string buffer = c.buffer;
    StringHelper::ReplaceAll(buffer, c.width, c.oldText, c.newText, c.ignoreCase);
    EXPECT_EQ(buffer, c.expected);
}

// Matches are taken from the right. In "aab" with "ab" to "b", the first step gives "ab " and the
// second finds a new match at the start, giving "b  ". In "a&b&c" at width 8, the right match
// gives "a&b&amp;" and loses the c; the left one then gives "a&amp;b&". Padding comes before
// replacing, so "a b" at width 5 ends as "a_b__".
INSTANTIATE_TEST_SUITE_P(
    Table, ReplaceAllTest,
    ::testing::Values(
        ReplaceCase{"WideEnoughReplacesAllAndPads", "Fish & chips & peas", 30, "&", "&amp;", false,
                    "Fish &amp; chips &amp; peas   "},
        ReplaceCase{"OneCharacterByFiveFillsTheWidth", "a-b-c", 13, "-", "12345", false, "a12345b12345c"},
        // The right-hand match pushes text out first; the left-hand match is still replaced.
        ReplaceCase{"TooNarrowLosesWhatIsPushedOut", "a&b&c", 8, "&", "&amp;", false, "a&amp;b&"},
        ReplaceCase{"IgnoringCase", "Salt AND pepper and", 20, "and", "&", true, "Salt & pepper &     "},
        ReplaceCase{"CaseSensitive", "Salt AND pepper and", 20, "and", "&", false, "Salt AND pepper &   "},
        ReplaceCase{"MatchesSeeTheBufferAsChangedToTheirRight", "aab", 3, "ab", "b", false, "b  "},
        ReplaceCase{"ANewTextHoldingTheOldIsNotReplacedAgain", "x<y", 10, "<", "&lt;", false, "x&lt;y    "},
        ReplaceCase{"PaddingBlanksAreBufferToo", "a b", 5, " ", "_", false, "a_b__"},
        ReplaceCase{"LongerBufferIsCutFirst", "abcdef", 3, "c", "X", false, "abX"},
        ReplaceCase{"EmptyOldTextOnlyFitsTheWidth", "abc", 5, "", "X", false, "abc  "},
        ReplaceCase{"WidthCountsCharacters", "\xC3\xA9&", 6, "&", "&amp;", false, "\xC3\xA9&amp;"},
        ReplaceCase{"ZeroWidth", "abc", 0, "a", "b", false, ""}));

TEST(ReplaceAll, GlobalProcedureReplacesLikeTheHelper) {
    std::string buffer = "line one\rline two";
    core::ReplaceAll(buffer, 20, "\r", " ", false);
    // Both texts are 17 characters long, so three blanks fill the width of 20.
    EXPECT_EQ(buffer, "line one line two   ");
}

} // namespace
