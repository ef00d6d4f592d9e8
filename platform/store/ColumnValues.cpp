/*
 * Converts field values between their form in memory and their form in a column. Dates and times
 * are integers in memory and ISO text in the store, with 0 and empty text standing for each other;
 * other kinds are stored as they are. Writing goes through bindStored and reading through
 * loadValue, which both choose by the field's kind. Reading tries the exact stored format first
 * and falls back to sscanf.
 */
#include "platform/store/ColumnValues.h"

#include "platform/core/DayNumber.h"

#include <cstdio>

namespace store {
namespace {

// The numbers of a text in exactly the form the store writes, given as a pattern ('d' a digit, anything
// else itself), read without sscanf; false for any other text, which is then read leniently.
bool readCanonical(std::string_view text, std::string_view pattern, int* numbers) {
    // Equal lengths let one index serve both text and pattern below.
    if (text.size() != pattern.size())
        return false;
    int count = 0;
    bool inNumber = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (pattern[i] != 'd') {
            if (text[i] != pattern[i])
                return false;
            inNumber = false;
            continue;
        }
        if (text[i] < '0' || text[i] > '9')
            return false;
        // The first digit of a run starts a new number and a separator ends the run, so
        // "2024-03-01" gives 2024, 3, 1. The caller's array needs one int for each run of 'd' in
        // the pattern.
        if (!inNumber)
            numbers[count++] = 0;
        inNumber = true;
        numbers[count - 1] = numbers[count - 1] * 10 + (text[i] - '0');
    }
    return true;
}

} // namespace

std::string dateToIso(std::int64_t day) {
    if (day == 0)
        return {};
    const core::CivilDate date = core::civilFromDay(static_cast<core::DayNumber>(day));
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", date.year, date.month, date.day);
    return text;
}

std::int64_t isoToDate(std::string_view text) {
    int parts[3];
    // The parts arrive as year, month, day, while makeDate takes month, day, year.
    if (readCanonical(text, "dddd-dd-dd", parts))
        return core::makeDate(parts[1], parts[2], parts[0]);
    int year = 0, month = 0, day = 0;
    // A text such as "2024-3-1" fails the fixed pattern by its length but is read here. The view
    // is copied because sscanf needs a terminating zero. Fewer than three numbers give 0, the
    // empty date.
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
    int parts[4];
    if (readCanonical(text, "dd:dd:dd.dd", parts))
        return core::makeTime(parts[0], parts[1], parts[2], parts[3]);
    int hours = 0, minutes = 0, seconds = 0, hundredths = 0;
    // Hours and minutes are enough: "17:30" fills two numbers, and seconds and hundredths stay 0.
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

void bindStored(Statement& statement, int index, const FieldInfo& field, const Value& value) {
    // The ISO text is a temporary that ends with this statement, so it can't go through bindKept,
    // which needs its value to outlive the call.
    if (field.kind == FieldKind::Date || field.kind == FieldKind::Time)
        statement.bind(index, storedValue(field, value));
    else
        statement.bindKept(index, value);
}

void loadValue(const FieldInfo& field, const Statement& statement, int column, Value& into) {
    switch (field.kind) {
    case FieldKind::Date:
        into = isoToDate(statement.textView(column));
        return;
    case FieldKind::Time:
        into = isoToTime(statement.textView(column));
        return;
    case FieldKind::String:
    case FieldKind::CString:
    case FieldKind::Memo:
        // Assigning reuses the string's buffer; a value holding another type must first be
        // switched to a string.
        if (auto* text = std::get_if<std::string>(&into))
            text->assign(statement.textView(column));
        else
            into.emplace<std::string>(statement.textView(column));
        return;
    default:
        if (field.isReal())
            into = statement.real(column);
        else
            into = statement.integer(column);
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
