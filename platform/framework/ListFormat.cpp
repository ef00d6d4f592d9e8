#include "platform/framework/ListFormat.h"

#include "platform/framework/WindowState.h"

#include <algorithm>
#include <cstdlib>
#include <sstream>

namespace fw {

ColumnSort sortAfterHeadingClick(const ColumnSort& sort, int column, bool extend) {
    const auto same = [column](int sorted) { return std::abs(sorted) == column; };
    if (!extend)
        return sort.size() == 1 && same(sort.front()) ? ColumnSort{-sort.front()} : ColumnSort{column};
    ColumnSort result = sort;
    const auto found = std::find_if(result.begin(), result.end(), same);
    if (found != result.end())
        *found = -*found;
    else
        result.push_back(column);
    return result;
}

ListFormat::ListFormat(std::string procedure, std::string application)
    : procedure_(std::move(procedure)), sortKey_(std::move(application) + ".Sort") {}

ColumnSort ListFormat::savedSort() const {
    ColumnSort sort;
    const auto file = windowStateFile();
    if (!file)
        return sort;
    std::istringstream text(file->read(procedure_, sortKey_));
    std::string item;
    while (std::getline(text, item, ',')) {
        const int column = std::atoi(item.c_str());
        if (column == 0)
            return {}; // not a sort this program wrote
        sort.push_back(column);
    }
    return sort;
}

void ListFormat::saveSort(const ColumnSort& sort) const {
    const auto file = windowStateFile();
    if (!file)
        return;
    std::string text;
    for (const int column : sort)
        text += (text.empty() ? "" : ",") + std::to_string(column);
    file->write(procedure_, sortKey_, text);
}

} // namespace fw
