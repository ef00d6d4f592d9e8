// The page a list shows and how it moves: by a line, by a page, to either end, or to the page around one
// row. Only the shown rows are held; every move finds its place again in the source, so records added,
// changed or deleted meanwhile (by a form or another thread) never leave the page pointing nowhere.
#pragma once

#include "platform/framework/RowSource.h"

#include <vector>

namespace fw {

class PagedRows {
public:
    explicit PagedRows(int pageSize);

    int pageSize() const { return pageSize_; }
    const std::vector<BrowseRow>& rows() const { return rows_; }
    int selection() const { return selection_; } // from 1; 0 = no rows
    const BrowseRow* selected() const;
    void select(int row); // kept within the page

    void fillFromStart(RowSource& source);
    void fillFromEnd(RowSource& source);
    // The page that holds the row (or the row after its place, when it has gone) on the given line, with
    // that row selected; the page is topped up from before when the order ends too soon.
    void fillAround(RowSource& source, const BrowseRow& anchor, int line);
    void lineDown(RowSource& source);
    void lineUp(RowSource& source);
    void pageDown(RowSource& source);
    void pageUp(RowSource& source);

private:
    std::vector<BrowseRow> readAfter(RowSource& source, const BrowseRow& row, int count);
    std::vector<BrowseRow> readBefore(RowSource& source, const BrowseRow& row, int count); // nearest last

    int pageSize_;
    std::vector<BrowseRow> rows_;
    int selection_ = 0;
};

} // namespace fw
