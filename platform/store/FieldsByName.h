// Copies a record into a record of another file field by field name: each field of the target takes the
// field of the source whose name after the prefix is the same ("ALM:Note" feeds "ALOG:Note", letter case
// aside), array element by array element; fields the source lacks keep their values.
//
//     store::copyFieldsByName(alarm, logEntry);
#pragma once

#include "platform/store/RecordLayout.h"
#include "platform/store/Row.h"

#include <algorithm>
#include <string>
#include <vector>

namespace store {

// For each column of `to`, the column of `from` that feeds it; -1 when `from` has no such field.
inline std::vector<int> columnsByName(const Layout& to, const Layout& from) {
    std::vector<int> sources(static_cast<std::size_t>(to.columnCount()), -1);
    for (const FieldInfo& field : to.fields()) {
        const int found = from.findField(from.prefix() + ":" + std::string(field.shortName()));
        if (found < 0)
            continue;
        const FieldInfo& source = from.fields()[static_cast<std::size_t>(found)];
        const int elements = std::min(field.arraySize, source.arraySize);
        for (int element = 0; element < elements; ++element)
            sources[static_cast<std::size_t>(field.firstColumn + element)] = source.firstColumn + element;
    }
    return sources;
}

template <class From, class To> void copyFieldsByName(const From& from, To& to) {
    static const std::vector<int> sources = columnsByName(To::layout(), From::layout());
    std::vector<Value> given;
    std::vector<Value> taken;
    From::layout().toValues(from, given);
    To::layout().toValues(to, taken);
    for (std::size_t column = 0; column < sources.size(); ++column) {
        if (sources[column] >= 0)
            taken[column] = given[static_cast<std::size_t>(sources[column])];
    }
    To::layout().fromValues(taken, to);
}

} // namespace store
