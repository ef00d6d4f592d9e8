/*
 * Holds one page of a longer list and moves it over a RowSource. rows_ is the page, selection_ its
 * highlighted line from 1 (0 when empty), first_ the list index of its first row from 0, and
 * total_ the list's length. The fill methods build a page from an index, an end or an anchor row;
 * the line and page methods add rows at one edge and cut them at the other. No method relies on
 * where an earlier one left the source: each seeks or goes to a known place before reading. Set
 * rows_ before calling placeAt and select, as both depend on its size.
 */
#include "platform/framework/PagedRows.h"

#include <algorithm>
#include <iterator>

namespace fw {
namespace {

void append(std::vector<BrowseRow>& to, std::vector<BrowseRow>&& rows) {
    to.insert(to.end(), std::make_move_iterator(rows.begin()), std::make_move_iterator(rows.end()));
}

void prepend(std::vector<BrowseRow>& to, std::vector<BrowseRow>&& rows) {
    to.insert(to.begin(), std::make_move_iterator(rows.begin()), std::make_move_iterator(rows.end()));
}

} // namespace

// A page holds at least one row; fillAround's clamp of the line to 1..pageSize_ needs that.
PagedRows::PagedRows(int pageSize) : pageSize_(std::max(pageSize, 1)) {}

const BrowseRow* PagedRows::selected() const {
    // The pointer leads into rows_, so it holds only until the page changes.
    return selection_ >= 1 && selection_ <= static_cast<int>(rows_.size()) ? &rows_[selection_ - 1] : nullptr;
}

void PagedRows::select(int row) {
    selection_ = rows_.empty() ? 0 : std::clamp(row, 1, static_cast<int>(rows_.size()));
}

// The given row is not part of the result: when seek finds it, reading goes on behind it. When
// seek finds nothing, no row follows and the result is empty.
std::vector<BrowseRow> PagedRows::readAfter(RowSource& source, const BrowseRow& row, int count) {
    std::vector<BrowseRow> rows;
    auto found = source.seek(row);
    if (!found || count <= 0)
        return rows;
    if (found->position != row.position)
        rows.push_back(std::move(*found)); // the row has gone: the one after its place comes first
    while (static_cast<int>(rows.size()) < count) {
        auto next = source.next();
        if (!next)
            break;
        rows.push_back(std::move(*next));
    }
    return rows;
}

// Whether seek lands on the row or, if that has gone, on its successor, reading back gives the
// rows before its place. With nothing at or after that place, those are the last rows of the list.
std::vector<BrowseRow> PagedRows::readBefore(RowSource& source, const BrowseRow& row, int count) {
    if (!source.seek(row))
        source.toEnd();
    return readBackFromHere(source, count);
}

std::vector<BrowseRow> PagedRows::readLast(RowSource& source, int count) {
    source.toEnd();
    return readBackFromHere(source, count);
}

std::vector<BrowseRow> PagedRows::readBackFromHere(RowSource& source, int count) {
    std::vector<BrowseRow> rows;
    while (static_cast<int>(rows.size()) < count) {
        auto previous = source.previous();
        if (!previous)
            break;
        rows.push_back(std::move(*previous));
    }
    // Rows were read nearest first, say 9, 8, 7, and the page needs them as 7, 8, 9.
    std::reverse(rows.begin(), rows.end());
    return rows;
}

// Looks for the highlighted record by its position; if it is not on the page, the highlight stays
// on the same line, or the nearest one there is.
void PagedRows::selectKept(std::optional<std::int64_t> position, int line) {
    const auto kept = std::find_if(rows_.begin(), rows_.end(), [&](const BrowseRow& row) {
        return position && row.position == *position;
    });
    select(kept != rows_.end() ? static_cast<int>(kept - rows_.begin()) + 1 : line);
}

// With total_ at 20, five rows placed at 18 raise total_ to 23.
void PagedRows::placeAt(int first) {
    const int shown = static_cast<int>(rows_.size());
    first_ = std::max(first, 0);
    // The list grew since it was counted: what the page holds is there at least.
    total_ = std::max(total_, first_ + shown);
}

void PagedRows::setPageSize(RowSource& source, int rows) {
    pageSize_ = std::max(rows, 1);
    if (rows_.empty()) {
        fillFromStart(source);
        return;
    }
    const std::optional<std::int64_t> highlighted =
        selected() ? std::optional(selected()->position) : std::nullopt;
    // Kept beforehand, because fillAround sets selection_ to the anchor's line.
    const int line = selection_;
    fillAround(source, BrowseRow(rows_.front()), 1);
    selectKept(highlighted, line);
}

void PagedRows::fillAt(RowSource& source, int index) {
    const std::optional<std::int64_t> highlighted =
        selected() ? std::optional(selected()->position) : std::nullopt;
    const int line = selection_;
    total_ = static_cast<int>(source.count());
    // The last page is kept full: index 20 in a list of 23 with pages of 10 starts at 13.
    const int first = std::clamp(index, 0, std::max(total_ - pageSize_, 0));
    rows_.clear();
    source.toIndex(static_cast<std::size_t>(first));
    while (static_cast<int>(rows_.size()) < pageSize_) {
        auto next = source.next();
        if (!next)
            break;
        rows_.push_back(std::move(*next));
    }
    // The list ends sooner than counted: the last page whole, and the list as long as it truly is.
    const int missing = pageSize_ - static_cast<int>(rows_.size());
    int added = 0;
    // Reads one row beyond a full page; if there is none, the list ends exactly here, whatever
    // count said.
    if (missing == 0 && !source.next())
        total_ = first + pageSize_;
    if (missing > 0 && first > 0) {
        // Say 23 rows were counted but 18 exist, with pages of 10: reading from 13 gives 5, and 5
        // more are fetched from before them. The page then starts at 8 and total_ becomes 18.
        std::vector<BrowseRow> before = rows_.empty() ? readLast(source, pageSize_)
                                                      : readBefore(source, BrowseRow(rows_.front()), missing);
        added = static_cast<int>(before.size());
        prepend(rows_, std::move(before));
    }
    if (missing > 0)
        total_ = std::max(first - added, 0) + static_cast<int>(rows_.size());
    placeAt(std::max(first - added, 0));
    selectKept(highlighted, line);
}

void PagedRows::fillFromStart(RowSource& source) {
    rows_.clear();
    total_ = static_cast<int>(source.count());
    source.toStart();
    while (static_cast<int>(rows_.size()) < pageSize_) {
        auto next = source.next();
        if (!next)
            break;
        rows_.push_back(std::move(*next));
    }
    // A page that isn't full has reached the end, so its size is the true length and replaces the
    // count.
    if (static_cast<int>(rows_.size()) < pageSize_)
        total_ = static_cast<int>(rows_.size());
    placeAt(0);
    select(1);
}

void PagedRows::fillFromEnd(RowSource& source) {
    total_ = static_cast<int>(source.count());
    rows_ = readLast(source, pageSize_);
    if (static_cast<int>(rows_.size()) < pageSize_)
        total_ = static_cast<int>(rows_.size()); // the whole list shows: it holds no more
    // The page ends where the list does, so its start follows from the length: 23 rows with 10
    // shown start at 13.
    placeAt(total_ - static_cast<int>(rows_.size()));
    select(static_cast<int>(rows_.size()));
}

// Tries to put the anchor, or the row that took its place, on the given line. With no such row the
// page is filled from the end.
void PagedRows::fillAround(RowSource& source, const BrowseRow& anchor, int line) {
    auto found = source.seek(anchor);
    if (!found) {
        fillFromEnd(source);
        return;
    }
    rows_ = readBefore(source, *found, std::clamp(line, 1, pageSize_) - 1);
    // Can be less than the line asked for, when the list has too few rows before the anchor.
    const int foundLine = static_cast<int>(rows_.size()) + 1;
    rows_.push_back(*found);
    append(rows_, readAfter(source, *found, pageSize_ - static_cast<int>(rows_.size())));
    const int missing = pageSize_ - static_cast<int>(rows_.size());
    const BrowseRow first = rows_.front();
    auto before = readBefore(source, first, missing);
    const int added = static_cast<int>(before.size());
    prepend(rows_, std::move(before));
    total_ = static_cast<int>(source.count());
    // Asked last, when the front row is final; indexOf does its own seek, so it doesn't matter
    // that count moved the source.
    placeAt(static_cast<int>(source.indexOf(rows_.front())));
    select(foundLine + added);
}

// The highlight moves within the page first. On the last line the page shifts by one row instead,
// and selection_ keeps its number, which now means the new row.
void PagedRows::lineDown(RowSource& source) {
    if (selection_ < static_cast<int>(rows_.size())) {
        ++selection_;
        return;
    }
    if (rows_.empty())
        return;
    auto after = readAfter(source, rows_.back(), 1);
    if (after.empty())
        return;
    rows_.erase(rows_.begin());
    append(rows_, std::move(after));
    placeAt(first_ + 1);
}

void PagedRows::lineUp(RowSource& source) {
    if (selection_ > 1) {
        --selection_;
        return;
    }
    if (rows_.empty())
        return;
    auto before = readBefore(source, rows_.front(), 1);
    if (before.empty())
        return;
    rows_.pop_back();
    prepend(rows_, std::move(before));
    placeAt(first_ - 1);
}

void PagedRows::pageDown(RowSource& source) {
    if (rows_.empty())
        return;
    auto after = readAfter(source, rows_.back(), pageSize_);
    if (after.empty()) {
        select(static_cast<int>(rows_.size()));
        return;
    }
    append(rows_, std::move(after));
    // With a page of 10 and only 4 rows following, the first 4 of the 14 go: the page stays full,
    // first_ rises by 4 and the highlight keeps its line.
    const auto excess = rows_.size() > static_cast<std::size_t>(pageSize_) ? rows_.size() - pageSize_ : 0;
    rows_.erase(rows_.begin(), rows_.begin() + static_cast<std::ptrdiff_t>(excess));
    placeAt(first_ + static_cast<int>(excess));
    select(selection_);
}

void PagedRows::pageUp(RowSource& source) {
    if (rows_.empty())
        return;
    auto before = readBefore(source, rows_.front(), pageSize_);
    if (before.empty()) {
        select(1);
        return;
    }
    const int added = static_cast<int>(before.size());
    prepend(rows_, std::move(before));
    // Here the surplus is cut from the bottom, while first_ falls by the number of rows added;
    // placeAt stops it at 0.
    if (rows_.size() > static_cast<std::size_t>(pageSize_))
        rows_.resize(pageSize_);
    placeAt(first_ - added);
    select(selection_);
}

} // namespace fw
