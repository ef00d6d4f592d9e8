// A test's own data and window-state folder, the error manager as message boxes, the framework tests' own
// files on every runtime thread and on the test's own thread, and the headless driver.
#pragma once

#include "tests/platform/framework/TestFiles.h"
#include "tests/support/ProgramTest.h"

class FrameworkTest : public testing_support::ProgramTest {
protected:
    FrameworkTest() : ProgramTest(kTestFiles) {}
};
