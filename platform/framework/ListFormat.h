// The list-format manager: the sort a user chose by clicking a list's column headings, kept in the
// window-state file under the list's procedure name (keys named after the application), so the list opens
// sorted the same way next time.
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

private:
    std::string procedure_;
    std::string sortKey_;
};

} // namespace fw
