// A test run under the environment the program body sets up, with folders of the test's own for the data
// files and for the window-state file, the given file objects, and the headless driver.
//
//     class ToDoCategoriesTest : public testing_support::ProgramTest {
//     protected:
//         ToDoCategoriesTest() : ProgramTest(kThreadFileObjects) {}
//     };
#pragma once

#include "platform/framework/ProgramEnvironment.h"
#include "platform/runtime/testing/TestDriver.h"
#include "tests/support/TempDataFolder.h"

#include <gtest/gtest.h>

namespace testing_support {

class ProgramTest : public ::testing::Test {
protected:
    explicit ProgramTest(store::ThreadFiles files)
        : environment({.data = folder.path(), .windowState = windowStateFolder.path()}, files) {}

    TempDataFolder folder;
    TempDataFolder windowStateFolder;
    fw::ProgramEnvironment environment;
    rt::TestDriver driver; // last, so that it closes the windows before the rest goes
};

} // namespace testing_support
