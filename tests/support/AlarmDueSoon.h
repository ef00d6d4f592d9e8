// An alarm written into the data folder before the program starts, due a few seconds from now.
#pragma once

#include "platform/core/Clock.h"
#include "tests/support/StoredAlarms.h"

#include <functional>

namespace testing_support {

// A one-off alarm due at the start of the wall-clock second `seconds` from now, written through the calling
// thread's file objects (the recurrence table must be written already); its number, 0 when it was refused.
inline std::int32_t addAlarmDueIn(int seconds, const std::function<void(Alarms&)>& shape = {}) {
    const core::DateTime now = core::now();
    const core::DateTime due =
        core::addHundredths({now.date, now.time - (now.time - core::kMidnight) % core::kHundredthsPerSecond},
                            static_cast<std::int64_t>(seconds) * core::kHundredthsPerSecond);
    return addAlarmAt(due, shape);
}

} // namespace testing_support
