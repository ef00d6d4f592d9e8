/*
 * Works out the sort a heading click leads to, and keeps sort, hidden columns and widths as
 * comma-separated numbers in the window-state file. The three pairs of methods differ in their key
 * and in how they treat bad numbers; readNumbers and writeNumbers do the file work and ask for the
 * file anew on each call. Without a file, reading gives an empty list and writing does nothing.
 */
#include "platform/framework/ListFormat.h"

#include "platform/framework/WindowState.h"

#include <algorithm>
#include <cstdlib>
#include <sstream>

namespace fw {

ColumnSort sortAfterHeadingClick(const ColumnSort& sort, int column, bool extend) {
    // The sign is ignored, so column 2 is found whether it is sorted as 2 or as -2.
    const auto same = [column](int sorted) { return std::abs(sorted) == column; };
    if (!extend)
        return sort.size() == 1 && same(sort.front()) ? ColumnSort{-sort.front()} : ColumnSort{column};
    // A column already in the sort keeps its rank: Ctrl+click on 2 turns {-2, 1} into {2, 1},
    // where a plain click gives {2}.
    ColumnSort result = sort;
    const auto found = std::find_if(result.begin(), result.end(), same);
    if (found != result.end())
        *found = -*found;
    else
        result.push_back(column);
    return result;
}

ListFormat::ListFormat(std::string procedure, std::string application)
    : procedure_(std::move(procedure)), sortKey_(application + ".Sort"), hiddenKey_(application + ".Hidden"),
      widthsKey_(application + ".Widths") {}

ColumnSort ListFormat::savedSort() const {
    ColumnSort sort = readNumbers(sortKey_);
    // A 0 has no direction and is also what atoi makes of a non-number, so "2,x,1" discards the
    // whole sort.
    if (std::find(sort.begin(), sort.end(), 0) != sort.end())
        return {}; // not a sort this program wrote
    return sort;
}

void ListFormat::saveSort(const ColumnSort& sort) const {
    writeNumbers(sortKey_, sort);
}

std::vector<int> ListFormat::savedHidden() const {
    std::vector<int> hidden = readNumbers(hiddenKey_);
    // Hidden columns don't depend on each other, so bad entries are dropped and the rest kept.
    std::erase_if(hidden, [](int column) { return column < 1; });
    return hidden;
}

void ListFormat::saveHidden(const std::vector<int>& columns) const {
    writeNumbers(hiddenKey_, columns);
}

std::vector<int> ListFormat::savedWidths() const {
    std::vector<int> widths = readNumbers(widthsKey_);
    // A width belongs to a column by its place in the list, so a bad one is set to 0, not removed:
    // 40,-5,60 becomes 40,0,60.
    for (int& width : widths)
        width = std::max(width, 0);
    return widths;
}

void ListFormat::saveWidths(const std::vector<int>& widths) const {
    writeNumbers(widthsKey_, widths);
}

// A text that is not such a list (edited by hand) reads as numbers where it can, 0 elsewhere.
std::vector<int> ListFormat::readNumbers(const std::string& key) const {
    std::vector<int> numbers;
    const auto file = windowStateFile();
    if (!file)
        return numbers;
    std::istringstream text(file->read(procedure_, key));
    std::string item;
    while (std::getline(text, item, ','))
        numbers.push_back(std::atoi(item.c_str()));
    return numbers;
}

void ListFormat::writeNumbers(const std::string& key, const std::vector<int>& numbers) const {
    const auto file = windowStateFile();
    if (!file)
        return;
    std::string text;
    for (const int number : numbers)
        text += (text.empty() ? "" : ",") + std::to_string(number);
    file->write(procedure_, key, text);
}

} // namespace fw
