/*
 * Checks how os::splitShellWords cuts a command line into arguments, through two tables of lines.
 * A line of the first table must come back as Words equal to the expected list; a line of the
 * second must come back as os::ShellWordsError. Only the presence of a reason is checked there, so
 * its wording can change without touching the tests.
 */
#include "platform/os/ShellWords.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Words = std::vector<std::string>;

struct Split {
    std::string line;
    Words words;
};

class ShellWordsSplit : public ::testing::TestWithParam<Split> {};

TEST_P(ShellWordsSplit, GivesTheArgumentsAShellWouldPass) {
    const auto result = os::splitShellWords(GetParam().line);
    // The text after << is evaluated only when the check fails, which is when there is an error to
    // take the reason from.
    ASSERT_TRUE(std::holds_alternative<Words>(result)) << std::get<os::ShellWordsError>(result).reason;
    EXPECT_EQ(std::get<Words>(result), GetParam().words);
}

// Blanks alone give no word, but an empty pair of quotes gives an empty one. Pieces that touch
// join: a'b'"c"d is the single word abcd.
INSTANTIATE_TEST_SUITE_P(
    Lines, ShellWordsSplit,
    ::testing::Values(
        Split{"", {}}, Split{"   \t ", {}}, Split{"notepad.exe", {"notepad.exe"}},
        Split{"  prog   a\tb  ", {"prog", "a", "b"}},
        Split{"prog 'two words' \"and more\"", {"prog", "two words", "and more"}},
        Split{"prog '' \"\"", {"prog", "", ""}}, Split{"prog a'b'\"c\"d", {"prog", "abcd"}},
        Split{R"(prog one\ word \"q\" back\\slash)", {"prog", "one word", "\"q\"", "back\\slash"}},
        Split{R"(prog "say \"hi\" \\ \$x \a")", {"prog", R"(say "hi" \ $x \a)"}},
        Split{R"(prog 'single \ keeps "all"')", {"prog", R"(single \ keeps "all")"}},
        Split{"prog line\\\ncontinued", {"prog", "linecontinued"}},
        // nothing is expanded or interpreted
        Split{"prog $HOME ~ *.txt a;b | c && d `e` > f",
              {"prog", "$HOME", "~", "*.txt", "a;b", "|", "c", "&&", "d", "`e`", ">", "f"}},
        Split{"/opt/Fish & chips/run \"Grüße €\"", {"/opt/Fish", "&", "chips/run", "Grüße €"}}));

class ShellWordsRefused : public ::testing::TestWithParam<std::string> {};

TEST_P(ShellWordsRefused, UnclosedQuotesAndATrailingBackslashAreRefused) {
    const auto result = os::splitShellWords(GetParam());
    ASSERT_TRUE(std::holds_alternative<os::ShellWordsError>(result));
    EXPECT_FALSE(std::get<os::ShellWordsError>(result).reason.empty());
}

// In the fifth line the last quote is escaped, so the one opened before it stays open.
INSTANTIATE_TEST_SUITE_P(Lines, ShellWordsRefused,
                         ::testing::Values("prog \"open", "prog 'open", "prog \"a\" 'b", "prog end\\",
                                           "prog \"escaped quote \\\"", "'"));

} // namespace
