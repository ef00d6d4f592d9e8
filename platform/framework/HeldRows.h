// The rows of a list loaded whole: every record that passes the list's filters, held as the values its
// columns show (see HeldRowsPart.h), in the order they were read (a key's order) or sorted in memory by any
// of the columns. A list over a hundred thousand records sorts, pages and searches them without reading its
// file again.
//
// A row holds one value per column and, after those, the values of the columns' second lines (a time
// under a date); `belowOf[c]` names the value shown under column c + 1, -1 for none. Sorting by a column
// orders by its value, then by the value under it; texts ignore case and trailing blanks; rows alike in
// every sorted column keep the order they were read in.
#pragma once

#include "platform/framework/HeldRowsPart.h"
#include "platform/framework/ListFormat.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace fw {

class HeldRows {
public:
    explicit HeldRows(std::vector<int> belowOf = {});

    // The rows of parts read at once, in the order they were read: that of the positions given, of which
    // those no part holds are left out, as are rows whose position is not given. The current sort is
    // applied to them. Rows held before, and views of them, are gone.
    void assign(std::vector<HeldRowsPart> parts, const std::vector<std::int64_t>& order);
    std::size_t size() const { return order_.size(); }
    bool empty() const { return order_.empty(); }
    // The row at an index of the current order.
    HeldRow at(std::size_t index) const { return readRow(order_[index]); }

    // Columns from 1, negative for descending; empty = the order they were read in. Columns the rows do
    // not have are left out.
    void sortBy(ColumnSort sort);
    const ColumnSort& sort() const { return sort_; }

    // The index of the row read from that place in the file, if held.
    std::optional<std::size_t> indexOf(std::int64_t position) const;

private:
    // Where a row is kept: its part and its place there.
    struct Place {
        std::uint32_t part = 0;
        std::uint32_t row = 0;
    };

    // Every row of every part, by position.
    std::vector<Place> placesByPosition() const;
    HeldRow readRow(std::size_t read) const { return parts_[read_[read].part].row(read_[read].row); }
    std::int64_t positionOf(Place place) const { return parts_[place.part].row(place.row).position(); }
    int compareColumn(HeldRow a, HeldRow b, int column) const;
    void applySort();

    std::vector<int> belowOf_;
    std::vector<HeldRowsPart> parts_;
    std::vector<Place> read_;               // in the order read
    std::vector<std::uint32_t> order_;      // rows read, in the current order
    std::vector<std::uint32_t> rank_;       // per row read: its index in the current order
    std::vector<std::uint32_t> byPosition_; // rows read, by their position
    ColumnSort sort_;
};

// Texts compared the way a list sorts them: case-blind, trailing blanks ignored.
int compareListTexts(std::string_view a, std::string_view b);

} // namespace fw
