// The rows of a list loaded whole: every record that passes the list's filters, held as the values its
// columns show, in the order they were read (a key's order) or sorted in memory by any of the columns.
// A list over a hundred thousand records sorts, pages and searches them without reading its file again.
//
// A row holds one value per column and, after those, the values of the columns' second lines (a time
// under a date); `belowOf[c]` names the value shown under column c + 1, -1 for none. Sorting by a column
// orders by its value, then by the value under it; texts ignore case and trailing blanks; rows alike in
// every sorted column keep the order they were read in.
#pragma once

#include "platform/framework/ListFormat.h"
#include "platform/store/Row.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace fw {

struct HeldRow {
    std::int64_t position = 0; // the record's place in its file
    std::int64_t identity = 0; // its number in the list's identity key, to read it again
    std::vector<store::Value> values;
};

class HeldRows {
public:
    explicit HeldRows(std::vector<int> belowOf = {});

    // Rows in the order they were read; the current sort is applied to them.
    void assign(std::vector<HeldRow> rows);
    std::size_t size() const { return order_.size(); }
    bool empty() const { return order_.empty(); }
    // The row at an index of the current order.
    const HeldRow& at(std::size_t index) const { return rows_[order_[index]]; }

    // Columns from 1, negative for descending; empty = the order they were read in. Columns the rows do
    // not have are left out.
    void sortBy(ColumnSort sort);
    const ColumnSort& sort() const { return sort_; }

    // The index of the row read from that place in the file, if held.
    std::optional<std::size_t> indexOf(std::int64_t position) const;

private:
    int compareColumn(const HeldRow& a, const HeldRow& b, int column) const;
    int compareValues(const store::Value& a, const store::Value& b) const;
    void applySort();

    std::vector<int> belowOf_;
    std::vector<HeldRow> rows_;
    std::vector<std::size_t> order_;
    std::vector<std::size_t> rank_; // per row read: its index in the current order
    std::unordered_map<std::int64_t, std::size_t> byPosition_;
    ColumnSort sort_;
};

// Texts compared the way a list sorts them: case-blind, trailing blanks ignored.
int compareListTexts(const std::string& a, const std::string& b);

} // namespace fw
