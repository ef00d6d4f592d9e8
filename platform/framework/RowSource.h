// Where a list's rows come from, one at a time in the list's order. A list holds only the rows it shows
// (a page), so a list over a million log entries opens as fast as one over ten.
#pragma once

#include "platform/runtime/Control.h"

#include <any>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace fw {

// One row of a list: the record's place in its file, the record itself (so the list can find its place
// again) and the cells shown.
struct BrowseRow {
    std::int64_t position = 0;
    std::any record;
    std::vector<rt::Cell> cells;
};

class RowSource {
public:
    virtual ~RowSource() = default;

    // Back to either end of the order: next() then gives the first row, previous() the last.
    virtual void toStart() = 0;
    virtual void toEnd() = 0;
    // Finds a row shown earlier: the row itself or, when it has gone or no longer belongs to the list, the
    // first row after its place; nothing when no row follows. next() and previous() go on from the row found.
    virtual std::optional<BrowseRow> seek(const BrowseRow& anchor) = 0;
    virtual std::optional<BrowseRow> next() = 0;
    virtual std::optional<BrowseRow> previous() = 0;

    // Where a page stands in the whole list, for its scroll bar. Each may move the order; read again from a
    // place (seek, toIndex, either end) afterwards.
    // The rows of the list in all.
    virtual std::size_t count() = 0;
    // How many rows come before the row seek() finds for the anchor (count() when it finds none).
    virtual std::size_t indexOf(const BrowseRow& anchor) = 0;
    // Puts the order before the row at that index (from 0): next() then gives that row.
    virtual void toIndex(std::size_t index) = 0;
};

} // namespace fw
