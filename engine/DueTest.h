// When an occurrence counts as due. The timer's check fires an alarm only after its time has passed (never
// on the tick at exactly that hundredth); the start-up walks take in everything up to and including now.
#pragma once

#include "platform/core/DayNumber.h"

// A late occurrence is skipped, when the alarm asks for that, once it is more than 30 seconds late.
inline constexpr core::TimeValue kLateAfter = 3000;

inline bool IsDue(core::DayNumber date, core::TimeValue time, core::DateTime now) {
    return date > 0 && (date < now.date || (date == now.date && time < now.time));
}

inline bool HasArrived(core::DayNumber date, core::TimeValue time, core::DateTime now) {
    return date < now.date || (date == now.date && time <= now.time);
}

inline bool IsLate(core::DayNumber date, core::TimeValue time, core::DateTime now) {
    return date < now.date || (date == now.date && now.time - time > kLateAfter);
}
