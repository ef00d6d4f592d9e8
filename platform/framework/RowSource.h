// Where a list's rows come from, one at a time in the list's order. A list holds only the rows it shows
// (a page), so a list over a million log entries opens as fast as one over ten.
#pragma once

#include "platform/runtime/Control.h"

#include <any>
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
};

} // namespace fw
