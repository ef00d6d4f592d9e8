// The alarm list's search over the rows it holds: where a search starts, given the previous one, and what
// it found. A search that is asked again with the same text while the row it stopped at is still
// highlighted goes on from the next row in its direction, so it finds the next match and not the same one;
// a new text or another highlighted row starts at the highlighted row, which may itself match.
#pragma once

#include "platform/framework/HeldRowSearch.h"
#include "ui/alarms/SearchBlock.h"

#include <functional>
#include <optional>
#include <string>

struct PreviousSearch {
    std::string text;   // blank when the last search found nothing
    long stoppedAt = -1; // the row (from 0) where it found its match
};

long SearchStartRow(const PreviousSearch& previous, const SearchRequest& request, long highlighted);

// Runs the search from its start row over `rowCount` rows, through every column of the list in order, and
// updates the previous search.
std::optional<fw::SearchHit>
SearchAlarmRows(PreviousSearch& previous, const SearchRequest& request, long highlighted,
                std::size_t rowCount, int columnCount,
                const std::function<std::string_view(std::size_t row, int column)>& textOf);
