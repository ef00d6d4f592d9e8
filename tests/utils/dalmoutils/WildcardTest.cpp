/*
 * Fixes how file names match wildcards and how semicolon lists are split.
 */
#include "utils/dalmoutils/Wildcard.h"

#include <gtest/gtest.h>

namespace dalmo {
namespace {

struct MatchCase {
    const char* name;
    const char* pattern;
    bool matches;
};

class Wildcards : public testing::TestWithParam<MatchCase> {};

TEST_P(Wildcards, MatchAsUsersWriteThem) {
    EXPECT_EQ(matchesWildcard(GetParam().name, GetParam().pattern), GetParam().matches)
        << GetParam().name << " ~ " << GetParam().pattern;
}

// "*.*" also takes names without a dot, and a pattern must cover the whole name, so "a.csv.bak"
// fails "*.csv". "?" is exactly one character, case counts, and a backslash stands for itself.
INSTANTIATE_TEST_SUITE_P(Cases, Wildcards,
                         testing::Values(MatchCase{"README", "*.*", true}, MatchCase{".profile", "*.*", true},
                                         MatchCase{"a.csv", "*.csv", true}, MatchCase{"a.csv.bak", "*.csv", false},
                                         MatchCase{"x.tmp", "?.tmp", true}, MatchCase{"xy.tmp", "?.tmp", false},
                                         MatchCase{"Report.CSV", "*.csv", false},
                                         MatchCase{"a\\b.txt", "a\\b.txt", true}));

TEST(SplitList, DropsBlanksAndEmptyParts) {
    // Parts are trimmed, and the blank one between the semicolons is dropped.
    EXPECT_EQ(splitList(" a@b.test ; ;c@d.test;"), (std::vector<std::string>{"a@b.test", "c@d.test"}));
    EXPECT_TRUE(splitList("  ").empty());
}

} // namespace
} // namespace dalmo
