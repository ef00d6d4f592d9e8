/*
 * Picks the row a list search begins at, runs it through every column and records where it
 * stopped, so the next call can carry on from there.
 */
#include "ui/alarms/AlarmSearch.h"

#include "platform/core/FixedWidthText.h"

#include <numeric>
#include <vector>

long SearchStartRow(const PreviousSearch& previous, const SearchRequest& request, long highlighted) {
    if (core::trimRight(request.text) != core::trimRight(previous.text) || highlighted != previous.stoppedAt)
        return highlighted;
    // After a hit on row 4 that is still highlighted, the search goes on from row 5 downwards or
    // row 3 upwards.
    return highlighted + (request.direction == SearchDirection::Down ? 1 : -1);
}

std::optional<fw::SearchHit>
SearchAlarmRows(PreviousSearch& previous, const SearchRequest& request, long highlighted,
                std::size_t rowCount, int columnCount,
                const std::function<std::string_view(std::size_t row, int column)>& textOf) {
    std::vector<int> columns(static_cast<std::size_t>(columnCount));
    // Column numbers count from 1: three columns give 1, 2, 3.
    std::iota(columns.begin(), columns.end(), 1);
    const auto hit = fw::searchRows(rowCount, SearchStartRow(previous, request, highlighted),
                                    request.direction == SearchDirection::Down, request.text, columns, textOf);
    // Blanking the text after a miss makes the next search for real text start at the highlighted
    // row again.
    if (hit)
        previous = {request.text, static_cast<long>(hit->row)};
    else
        previous.text.clear();
    return hit;
}
