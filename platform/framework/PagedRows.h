// The page a list shows and how it moves: by a line, by a page, to either end, to the page around one row,
// or to the page at a place in the whole list (where its scroll bar was moved). Only the shown rows are
// held; every move finds its place again in the source, so records added, changed or deleted meanwhile (by
// a form or another thread) never leave the page pointing nowhere. Where the page stands in the whole list
// (first, total) is counted again whenever the page is filled anew, and followed by the moves in between.
#pragma once

#include "platform/framework/RowSource.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace fw {

class PagedRows {
public:
    explicit PagedRows(int pageSize);

    int pageSize() const { return pageSize_; }
    // Another number of rows per page: the page keeps its first row on top and its highlighted row.
    void setPageSize(RowSource& source, int rows);
    int first() const { return first_; } // rows of the whole list before the page
    int total() const { return total_; } // rows of the whole list
    const std::vector<BrowseRow>& rows() const { return rows_; }
    int selection() const { return selection_; } // from 1; 0 = no rows
    const BrowseRow* selected() const;
    void select(int row); // kept within the page

    void fillFromStart(RowSource& source);
    void fillFromEnd(RowSource& source);
    // The page that holds the row (or the row after its place, when it has gone) on the given line, with
    // that row selected; the page is topped up from before when the order ends too soon.
    void fillAround(RowSource& source, const BrowseRow& anchor, int line);
    // The page whose first row is the row at that index (from 0), or the last page when fewer rows follow;
    // the highlight stays on its row when that row is on the page, otherwise on its line.
    void fillAt(RowSource& source, int index);
    void lineDown(RowSource& source);
    void lineUp(RowSource& source);
    void pageDown(RowSource& source);
    void pageUp(RowSource& source);

private:
    std::vector<BrowseRow> readAfter(RowSource& source, const BrowseRow& row, int count);
    std::vector<BrowseRow> readBefore(RowSource& source, const BrowseRow& row, int count); // nearest last
    std::vector<BrowseRow> readLast(RowSource& source, int count);
    // The `count` rows before the source's place, nearest last.
    std::vector<BrowseRow> readBackFromHere(RowSource& source, int count);
    // Highlights the row read from that place in the file when the page holds it, otherwise the line.
    void selectKept(std::optional<std::int64_t> position, int line);
    // The page's place after a move: within the whole list as far as it is known.
    void placeAt(int first);

    int pageSize_;
    std::vector<BrowseRow> rows_;
    int selection_ = 0;
    int first_ = 0;
    int total_ = 0;
};

} // namespace fw
