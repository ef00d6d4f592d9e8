// One record as the store moves it: a value per column, plus the row's identity and change counter.
#pragma once

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

namespace store {

using Value = std::variant<std::int64_t, double, std::string>;

std::int64_t asInteger(const Value& value);
double asReal(const Value& value);
std::string asText(const Value& value);

struct Row {
    std::int64_t id = 0; // the record's position number in its file; 0 = not in the file
    std::int64_t version =
        0; // counts the changes made to the row; a change based on an older count is refused
    std::vector<Value> values;
};

} // namespace store
