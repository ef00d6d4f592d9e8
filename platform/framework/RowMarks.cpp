/*
 * Keeps one flag per row and an anchor row that ranges start from. Rows count from 1 and the flags
 * from 0, so each access subtracts one after checking the row; invalid rows are ignored. An anchor
 * of 0 means there is none, and removing or moving rows shifts the anchor along with its row.
 */
#include "platform/framework/RowMarks.h"

#include <algorithm>
#include <utility>

namespace fw {

void RowMarks::resize(int rows) {
    marks_.resize(static_cast<std::size_t>(std::max(rows, 0)), false);
    if (!valid(anchor_))
        anchor_ = 0;
}

bool RowMarks::marked(int row) const {
    return valid(row) && marks_[static_cast<std::size_t>(row - 1)];
}

void RowMarks::setMarked(int row, bool marked) {
    if (valid(row))
        marks_[static_cast<std::size_t>(row - 1)] = marked;
}

std::vector<int> RowMarks::markedRows() const {
    std::vector<int> rows;
    for (std::size_t i = 0; i < marks_.size(); ++i)
        if (marks_[i])
            rows.push_back(static_cast<int>(i) + 1);
    return rows;
}

void RowMarks::markOnly(int row) {
    if (!valid(row))
        return;
    std::fill(marks_.begin(), marks_.end(), false);
    setMarked(row, true);
    anchor_ = row;
}

void RowMarks::toggle(int row) {
    if (!valid(row))
        return;
    setMarked(row, !marked(row));
    anchor_ = row;
}

void RowMarks::markRange(int row) {
    if (!valid(row))
        return;
    if (!valid(anchor_)) {
        markOnly(row);
        return;
    }
    const auto [low, high] = std::minmax(anchor_, row);
    // Visits all rows, not just the range, to clear marks outside it. The anchor stays, so a later
    // range starts from the same row.
    for (int i = 1; i <= rows(); ++i)
        setMarked(i, i >= low && i <= high);
}

void RowMarks::erase(int row) {
    if (!valid(row))
        return;
    marks_.erase(marks_.begin() + (row - 1));
    if (anchor_ == row)
        anchor_ = 0;
    else if (anchor_ > row)
        --anchor_;
}

void RowMarks::move(int from, int to) {
    if (!valid(from) || !valid(to) || from == to)
        return;
    const bool mark = marked(from);
    marks_.erase(marks_.begin() + (from - 1));
    // The index is right in both directions because the row was taken out first. Moving row 2 to 5
    // turns an anchor at 4 into 3; moving row 5 to 2 turns an anchor at 3 into 4.
    marks_.insert(marks_.begin() + (to - 1), mark);
    if (anchor_ == from)
        anchor_ = to;
    else if (from < anchor_ && anchor_ <= to)
        --anchor_;
    else if (to <= anchor_ && anchor_ < from)
        ++anchor_;
}

void RowMarks::append(bool marked) {
    marks_.push_back(marked);
}

} // namespace fw
