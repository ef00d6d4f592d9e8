// The marks of a list whose rows the user picks several at a time (for Add or Remove, say), apart from the
// one highlighted row: a plain click marks one row alone, a toggle switches one row's mark, and a range marks
// every row from the anchor to the current row and no other. Rows are counted from 1.
#pragma once

#include <vector>

namespace fw {

class RowMarks {
public:
    // Rows added are unmarked; rows cut off lose their marks (and the anchor, when it was among them).
    void resize(int rows);
    int rows() const { return static_cast<int>(marks_.size()); }

    bool marked(int row) const;
    void setMarked(int row, bool marked);
    std::vector<int> markedRows() const;
    int anchor() const { return anchor_; }

    // A plain click on the row: it alone is marked, and becomes the anchor.
    void markOnly(int row);
    // Space, Ctrl with a click, Ctrl alone: the row's mark switches over and it becomes the anchor.
    void toggle(int row);
    // Shift with a click or a movement: the rows from the anchor to this one are marked, no other; with no
    // anchor yet, as a plain click.
    void markRange(int row);

    // Keeps the marks with their rows when a row is removed or moved to another place.
    void erase(int row);
    void move(int from, int to);
    // Appends a row with the given mark.
    void append(bool marked);

private:
    bool valid(int row) const { return row >= 1 && row <= rows(); }

    std::vector<bool> marks_;
    int anchor_ = 0;
};

} // namespace fw
