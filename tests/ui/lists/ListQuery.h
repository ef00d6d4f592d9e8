// A list's Query button as the user uses it: the query by example asked, one column's entry typed and
// confirmed (or the window cancelled), and the list read again.
#pragma once

#include "platform/framework/QueryByExample.h"
#include "platform/runtime/testing/TestDriver.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

// `column` counts from 0 and its entry's prompt must read `prompt`; no `typed` cancels the window.
inline void askListQuery(rt::TestDriver& driver, rt::DriverWindow& list, std::size_t column,
                         const std::string& prompt, const std::optional<std::string>& typed) {
    list.press("?QUERY");
    auto query = driver.window(fw::kQueryByExampleProcedure);
    EXPECT_EQ(query.text(fw::queryEntryName(column) + ":PROMPT"), prompt);
    if (typed) {
        query.type(fw::queryEntryName(column), *typed);
        query.press("?OK");
    } else {
        query.press("?CANCEL");
    }
    EXPECT_TRUE(query.waitClosed());
    driver.waitAllIdle();
}
