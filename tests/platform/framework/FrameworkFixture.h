// A test's own data and window-state folder, the error manager as message boxes, file objects on every
// runtime thread and on the test's own thread, and the headless driver.
#pragma once

#include "data/RecTypes.h"
#include "data/ThreadFileObjects.h"
#include "tests/support/ProgramTest.h"

class FrameworkTest : public testing_support::ProgramTest {
protected:
    FrameworkTest() : ProgramTest(kThreadFileObjects) {}

    void SetUp() override {
        for (std::uint16_t code = 0; code <= 15; ++code) { // what the log's and alarms' checks look up
            Access<RecTypes>().record() = RecTypes{code, "type"};
            ASSERT_EQ(Access<RecTypes>().insert(), store::Status::Ok);
        }
    }
};
