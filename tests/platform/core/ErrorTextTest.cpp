/*
 * Checks that system error numbers become readable text, and that an unknown number still appears
 * in it.
 */
#include "platform/core/ErrorText.h"

#include <gtest/gtest.h>

#include <cerrno>

namespace {

TEST(ErrorText, GivesTheSystemsText) {
    EXPECT_EQ(core::errorText(ENOENT), "No such file or directory");
    EXPECT_EQ(core::errorText(EACCES), "Permission denied");
}

TEST(ErrorText, NamesANumberTheSystemDoesNotKnow) {
    EXPECT_NE(core::errorText(987654).find("987654"), std::string::npos);
}

} // namespace
