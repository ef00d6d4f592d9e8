// How a field's value is kept in its column. DATE and TIME are kept as ISO text ("2024-03-01",
// "17:30:00.00") so the files read naturally and sort by calendar date and time of day; 0 is kept as empty.
#pragma once

#include "platform/store/Layout.h"
#include "platform/store/Row.h"
#include "platform/store/Sqlite.h"

namespace store {

std::string dateToIso(std::int64_t day);
std::int64_t isoToDate(std::string_view text);
std::string timeToIso(std::int64_t time);
std::int64_t isoToTime(std::string_view text);

// The value as it is bound to a statement, and back from a result column.
Value storedValue(const FieldInfo& field, const Value& value);
// `value` must stay alive and unchanged until the statement is reset: its text is bound without a copy.
void bindStored(Statement& statement, int index, const FieldInfo& field, const Value& value);
// Overwrites `into` in place, so a row read again and again keeps its text buffers.
void loadValue(const FieldInfo& field, const Statement& statement, int column, Value& into);

// The empty value of a field: 0, 0.0 or "".
Value emptyValue(const FieldInfo& field);

} // namespace store
