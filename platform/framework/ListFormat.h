// The list-format manager: the sort a user chose by clicking a list's column headings, the columns the
// user hid from the list's right-click menu and the widths the user dragged them to, kept in the
// window-state file under the list's procedure name (keys named after the application), so the list opens
// the same way next time.
//
// A sort is a list of columns, numbered from 1 as the list shows them, a negative number meaning that
// column descending: {1} sorts by the first column, {-2, 1} by the second descending, then by the first.
#pragma once

#include <string>
#include <vector>

namespace fw {

inline constexpr const char* kApplicationName = "belltide";

using ColumnSort = std::vector<int>;

// What a heading click makes of the sort: a plain click sorts by that column alone, or turns it round
// when it already is the only one; a Ctrl+click adds the column, or turns it round when it is in the sort.
ColumnSort sortAfterHeadingClick(const ColumnSort& sort, int column, bool extend);

class ListFormat {
public:
    ListFormat(std::string procedure, std::string application = kApplicationName);

    ColumnSort savedSort() const; // empty when none was saved
    void saveSort(const ColumnSort& sort) const;
    // Columns from 1, in any order; empty when none are hidden.
    std::vector<int> savedHidden() const;
    void saveHidden(const std::vector<int>& columns) const;
    // One width per column in dialog units, 0 = as the list declares it; empty when none was saved.
    std::vector<int> savedWidths() const;
    void saveWidths(const std::vector<int>& widths) const;

private:
    std::vector<int> readNumbers(const std::string& key) const;
    void writeNumbers(const std::string& key, const std::vector<int>& numbers) const;

    std::string procedure_;
    std::string sortKey_;
    std::string hiddenKey_;
    std::string widthsKey_;
};

} // namespace fw
