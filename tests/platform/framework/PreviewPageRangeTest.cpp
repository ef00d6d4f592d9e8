/*
 * Checks that a typed page range becomes a sorted list of pages without repeats, and that a faulty
 * range gives no list at all.
 */
#include "platform/framework/PreviewPageRange.h"

#include <gtest/gtest.h>

namespace {

using namespace fw;

TEST(PreviewPageRange, ChosenPagesAreReadInOrderOnceEach) {
    // Blank text means all five pages; one bad part, as in "1,,2", refuses the whole text.
    const std::vector<std::pair<std::string, std::optional<std::vector<int>>>> cases{
        {"", std::vector<int>{1, 2, 3, 4, 5}},
        {"  ", std::vector<int>{1, 2, 3, 4, 5}},
        {"2", std::vector<int>{2}},
        {"1-3,5", std::vector<int>{1, 2, 3, 5}},
        {" 4 - 5 , 1 ,4", std::vector<int>{1, 4, 5}},
        {"0", std::nullopt},
        {"6", std::nullopt},
        {"3-2", std::nullopt},
        {"1-", std::nullopt},
        {"a", std::nullopt},
        {"1,,2", std::nullopt},
    };
    for (const auto& [text, pages] : cases)
        EXPECT_EQ(parsePageRange(text, 5), pages) << text;
}

} // namespace
