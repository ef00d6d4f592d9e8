// The alarm editing windows started directly, as the alarm form would start them, under the program's
// environment with data files of the test's own.
#pragma once

#include "data/Alarms.h"
#include "data/ThreadFileObjects.h"
#include "tests/support/ProgramTest.h"

#include <cstdint>

class AlarmWindowsTest : public testing_support::ProgramTest {
protected:
    AlarmWindowsTest() : ProgramTest(kThreadFileObjects) {}

    // A stored alarm; its number.
    std::int32_t addAlarm() {
        auto& alarms = Access<Alarms>();
        EXPECT_EQ(alarms.primeRecord(), store::Status::Ok);
        return alarms.record().ZozodNo;
    }
};
