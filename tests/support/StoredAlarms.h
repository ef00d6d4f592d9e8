// Alarms written and read back through the calling thread's file objects, as the tests of the engine and of
// Main set them up.
#pragma once

#include "data/Alarms.h"
#include "data/Dictionary.h"
#include "platform/core/Clock.h"
#include "tests/support/StoredRecords.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace testing_support {

// A one-off alarm at `at`, valid until 2099, shaped further by `shape`; its number, 0 (a failure of the test)
// when it was refused.
inline std::int32_t addAlarmAt(core::DateTime at, const std::function<void(Alarms&)>& shape = {}) {
    auto& alarms = Access<Alarms>();
    if (alarms.primeRecord() != store::Status::Ok) {
        ADD_FAILURE() << "no new alarm could be primed";
        return 0;
    }
    Alarms& alarm = alarms.record();
    alarm.FromDate = alarm.NextZozodDate = at.date;
    alarm.AtTime = at.time;
    alarm.ToDate = core::makeDate(12, 31, 2099);
    if (shape)
        shape(alarm);
    if (alarms.insert() != store::Status::Ok) {
        ADD_FAILURE() << "the alarm was refused";
        return 0;
    }
    return alarm.ZozodNo;
}

// The alarm as stored now.
inline Alarms storedAlarm(std::int32_t zozodNo) {
    auto& alarms = Access<Alarms>();
    alarms.record().ZozodNo = zozodNo;
    EXPECT_EQ(alarms.fetch(Alarms::KeyZozodNo), store::Status::Ok) << "alarm " << zozodNo;
    return alarms.record();
}

// Every alarm as stored now, in number order.
inline std::vector<Alarms> allStoredAlarms() {
    return allStoredRecords<Alarms>(Alarms::KeyZozodNo);
}

} // namespace testing_support
