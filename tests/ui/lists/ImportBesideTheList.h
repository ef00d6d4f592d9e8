// A list's Import button as the user sees it: the import wizard asks for its file on a thread of its own
// while the list goes on taking input.
#pragma once

#include "platform/runtime/testing/TestDriver.h"

#include <gtest/gtest.h>

#include <string_view>
#include <variant>

// Presses `button` and checks the above with a choice of the list's row `row`; returns the wizard's file
// question, still waiting for its answer.
inline rt::DriverDialog pressImport(rt::TestDriver& driver, rt::DriverWindow& list, std::string_view button,
                                    int row) {
    list.press(button);
    rt::DriverDialog chooseFile = driver.nextDialog();
    EXPECT_TRUE(std::holds_alternative<rt::FileRequest>(chooseFile.request()));
    EXPECT_NE(chooseFile.thread(), list.thread());
    list.chooseRow("?BROWSE:1", row);
    EXPECT_EQ(list.selection("?BROWSE:1"), row) << "the list does not wait for the import";
    return chooseFile;
}
