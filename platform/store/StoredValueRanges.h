// What no field of its kind can hold, whatever the file's own checks allow: a date outside the kept range
// (1 January 1801 to 31 December 9999, or 0 for none), a time outside the day (1 to 8640000, or 0), a
// decimal that is not a number or is infinite. Such a value would be stored as something else (the store
// keeps NaN as nothing at all) or send the date walks into years that do not exist.
#pragma once

#include "platform/core/DayNumber.h"
#include "platform/store/ErrorSink.h"
#include "platform/store/Layout.h"
#include "platform/store/Row.h"

#include <optional>
#include <vector>

namespace store {

inline constexpr const char* kDateRange = "1 January 1801 to 31 December 9999";
inline constexpr const char* kTimeRange = "0:00 to 23:59:59.99";

inline bool isStorableDate(std::int64_t day) {
    return day == 0 || (day >= core::kFirstDay && day <= core::kLastDay);
}

inline bool isStorableTime(std::int64_t time) {
    return time == 0 || (time >= core::kMidnight && time <= core::kHundredthsPerDay);
}

// The message for the first such value in the record's DATE, TIME and DECIMAL columns; nothing when every
// value can be stored. Dates and times kept in LONG fields are checked by the layout's own dateCheck and
// timeCheck (RecordLayout.h).
std::optional<FileMessage> unstorableValue(const Layout& layout, const std::vector<Value>& values);

} // namespace store
