// The wait cursor reaches the View once for nested uses on several threads, and goes with the last.
#include "platform/runtime/WaitCursor.h"
#include "platform/runtime/testing/TestDriver.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

TEST(WaitCursor, ComesOnceForNestedUsesAndGoesWithTheLast) {
    rt::TestDriver driver;
    std::optional<rt::WaitCursor> outer;
    outer.emplace();
    const auto thread = driver.start([] { rt::WaitCursor inner; });
    driver.waitEnded(thread);
    EXPECT_EQ(driver.waitCursorHistory(), (std::vector<bool>{true}));
    outer.reset();
    EXPECT_EQ(driver.waitCursorHistory(), (std::vector<bool>{true, false}));
}

} // namespace
