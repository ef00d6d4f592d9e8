#include "platform/store/ColumnValues.h"

#include "platform/core/DayNumber.h"

#include <cstdio>

namespace store {

std::string dateToIso(std::int64_t day) {
    if (day == 0)
        return {};
    const core::CivilDate date = core::civilFromDay(static_cast<core::DayNumber>(day));
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", date.year, date.month, date.day);
    return text;
}

std::int64_t isoToDate(std::string_view text) {
    int year = 0, month = 0, day = 0;
    if (text.empty() || std::sscanf(std::string(text).c_str(), "%d-%d-%d", &year, &month, &day) != 3)
        return 0;
    return core::makeDate(month, day, year);
}

std::string timeToIso(std::int64_t time) {
    if (time == 0)
        return {};
    const core::ClockTime clock = core::clockTimeOf(static_cast<core::TimeValue>(time));
    char text[16];
    std::snprintf(text, sizeof text, "%02d:%02d:%02d.%02d", clock.hours, clock.minutes, clock.seconds,
                  clock.hundredths);
    return text;
}

std::int64_t isoToTime(std::string_view text) {
    int hours = 0, minutes = 0, seconds = 0, hundredths = 0;
    if (text.empty() ||
        std::sscanf(std::string(text).c_str(), "%d:%d:%d.%d", &hours, &minutes, &seconds, &hundredths) < 2)
        return 0;
    return core::makeTime(hours, minutes, seconds, hundredths);
}

Value storedValue(const FieldInfo& field, const Value& value) {
    switch (field.kind) {
    case FieldKind::Date:
        return dateToIso(asInteger(value));
    case FieldKind::Time:
        return timeToIso(asInteger(value));
    default:
        return value;
    }
}

Value loadedValue(const FieldInfo& field, const Statement& statement, int column) {
    switch (field.kind) {
    case FieldKind::Date:
        return isoToDate(statement.text(column));
    case FieldKind::Time:
        return isoToTime(statement.text(column));
    case FieldKind::String:
    case FieldKind::CString:
    case FieldKind::Memo:
        return statement.text(column);
    default:
        return field.isReal() ? Value(statement.real(column)) : Value(statement.integer(column));
    }
}

Value emptyValue(const FieldInfo& field) {
    if (field.kind == FieldKind::String || field.kind == FieldKind::CString || field.kind == FieldKind::Memo)
        return std::string();
    if (field.kind == FieldKind::Date || field.kind == FieldKind::Time)
        return std::int64_t{0};
    return field.isReal() ? Value(0.0) : Value(std::int64_t{0});
}

} // namespace store
