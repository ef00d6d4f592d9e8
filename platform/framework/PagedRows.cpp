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

PagedRows::PagedRows(int pageSize) : pageSize_(std::max(pageSize, 1)) {}

const BrowseRow* PagedRows::selected() const {
    return selection_ >= 1 && selection_ <= static_cast<int>(rows_.size()) ? &rows_[selection_ - 1] : nullptr;
}

void PagedRows::select(int row) {
    selection_ = rows_.empty() ? 0 : std::clamp(row, 1, static_cast<int>(rows_.size()));
}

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

std::vector<BrowseRow> PagedRows::readBefore(RowSource& source, const BrowseRow& row, int count) {
    std::vector<BrowseRow> rows;
    if (!source.seek(row))
        source.toEnd();
    while (static_cast<int>(rows.size()) < count) {
        auto previous = source.previous();
        if (!previous)
            break;
        rows.push_back(std::move(*previous));
    }
    std::reverse(rows.begin(), rows.end());
    return rows;
}

void PagedRows::fillFromStart(RowSource& source) {
    rows_.clear();
    source.toStart();
    while (static_cast<int>(rows_.size()) < pageSize_) {
        auto next = source.next();
        if (!next)
            break;
        rows_.push_back(std::move(*next));
    }
    select(1);
}

void PagedRows::fillFromEnd(RowSource& source) {
    rows_.clear();
    source.toEnd();
    while (static_cast<int>(rows_.size()) < pageSize_) {
        auto previous = source.previous();
        if (!previous)
            break;
        rows_.push_back(std::move(*previous));
    }
    std::reverse(rows_.begin(), rows_.end());
    select(static_cast<int>(rows_.size()));
}

void PagedRows::fillAround(RowSource& source, const BrowseRow& anchor, int line) {
    auto found = source.seek(anchor);
    if (!found) {
        fillFromEnd(source);
        return;
    }
    rows_ = readBefore(source, *found, std::clamp(line, 1, pageSize_) - 1);
    const int foundLine = static_cast<int>(rows_.size()) + 1;
    rows_.push_back(*found);
    append(rows_, readAfter(source, *found, pageSize_ - static_cast<int>(rows_.size())));
    const int missing = pageSize_ - static_cast<int>(rows_.size());
    const BrowseRow first = rows_.front();
    auto before = readBefore(source, first, missing);
    const int added = static_cast<int>(before.size());
    prepend(rows_, std::move(before));
    select(foundLine + added);
}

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
    const auto excess = rows_.size() > static_cast<std::size_t>(pageSize_) ? rows_.size() - pageSize_ : 0;
    rows_.erase(rows_.begin(), rows_.begin() + static_cast<std::ptrdiff_t>(excess));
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
    prepend(rows_, std::move(before));
    if (rows_.size() > static_cast<std::size_t>(pageSize_))
        rows_.resize(pageSize_);
    select(selection_);
}

} // namespace fw
