// The conditions of a list's condition-list filter and the test they make of each record.
//
// A condition names a column by its heading, an operator and a value as the user typed or dragged it, and
// the word that joins it to the next condition ("AND" or "OR"; the last one's is not used). AND binds
// before OR: "A AND B OR C" keeps the records that pass A and B, and those that pass C. The typed value is
// read through the column's picture (a date as a day number, "50%" as 50) and compared with the record's
// field as a value: it never becomes part of a query's text.
#pragma once

#include "platform/store/Layout.h"
#include "platform/store/Row.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace fw {

// A column the filter offers: its heading, the field it tests and the picture that reads typed values.
struct FilterColumn {
    std::string heading;
    std::string field;
    std::string picture{};
};

struct QueryCondition {
    std::string column{}; // a FilterColumn's heading
    std::string op{};     // one of queryOperators()
    std::string value{};
    std::string connector{}; // one of queryConnectors()
    friend bool operator==(const QueryCondition&, const QueryCondition&) = default;
};

const std::vector<std::string>& queryOperators();
const std::vector<std::string>& queryConnectors();

// The record's column values (store::Layout::toValues) in, whether the record passes out.
using RecordTest = std::function<bool(const std::vector<store::Value>& columns)>;

// The test of all the conditions; an empty test when there are none (every record passes). Nothing, with
// `problem` saying which condition and why, when one names no offered column or operator, or holds a value
// its column's picture cannot read. Texts compare without regard to case unless `caseSensitive`.
std::optional<RecordTest> buildQueryTest(const store::Layout& layout,
                                         const std::vector<FilterColumn>& columns,
                                         const std::vector<QueryCondition>& conditions, bool caseSensitive,
                                         std::string& problem);

// A dragged cell, "heading;value", as the condition "heading = value AND"; nothing when the heading is not
// one of the columns.
std::optional<QueryCondition> conditionFromDrag(std::string_view dragText,
                                                const std::vector<FilterColumn>& columns);

} // namespace fw
