// Where each chosen field of an export sits among a record's columns, and the CSV writer's value of a
// column. A name the record lacks is written as an empty field, so the columns after it keep their places.
#pragma once

#include "exchange/CsvValue.h"
#include "exchange/ExportFields.h"
#include "platform/store/Layout.h"
#include "platform/store/Row.h"

#include <string_view>
#include <vector>

inline constexpr int kNoColumn = -1;

// The column of a field name ("ALM:Note", "ALM:DaysOfWeek[3]" for the third element), or kNoColumn.
int exportColumn(const store::Layout& layout, std::string_view name);
std::vector<int> exportColumns(const store::Layout& layout, const std::vector<ExportField>& fields);

// The value a column holds, as the CSV writer takes it (valid while the value is).
CsvValue csvValueOf(const store::Value& value);
