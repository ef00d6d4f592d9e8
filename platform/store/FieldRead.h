// A read of only some fields of every record of a file, in a key's order: a list that holds many records
// reads the few values it shows instead of whole records. Conditions compare a field with a value; the
// values are bound to the statement, never written into it, and field and key names are looked up in the
// file's layout, so nothing but the layout's own names ever becomes part of a statement.
#pragma once

#include "platform/store/Row.h"

#include <string>
#include <vector>

namespace store {

enum class Comparison { Equal, NotEqual };

struct FieldCondition {
    std::string field; // "ALM:FgDone"; a field of one element
    Comparison compare = Comparison::Equal;
    Value value; // as the record holds it (a date as its day number); texts compare exactly
};

struct FieldRead {
    std::string key; // the order; empty: the order the records were added in
    bool reversed = false;
    std::vector<std::string> fields;        // "ALM:Note"; every element of an array field
    std::vector<FieldCondition> conditions; // all must hold
};

} // namespace store
