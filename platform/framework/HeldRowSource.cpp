/*
 * Walks the held rows with one cursor, the index last read: seek sets it, while next and previous
 * move it and then read. A row goes out with its identity and index as its record, and seek falls
 * back on that index when the position is no longer held.
 */
#include "platform/framework/HeldRowSource.h"

#include <algorithm>

namespace fw {

std::optional<BrowseRow> HeldRowSource::seek(const BrowseRow& anchor) {
    std::optional<std::size_t> index = rows_.indexOf(anchor.position);
    if (!index) {
        const auto* place = std::any_cast<HeldPlace>(&anchor.record);
        index = place ? place->index : rows_.size();
    }
    if (*index >= rows_.size())
        return std::nullopt;
    cursor_ = static_cast<long>(*index);
    return rowAt(*index);
}

std::size_t HeldRowSource::indexOf(const BrowseRow& anchor) {
    return seek(anchor) ? static_cast<std::size_t>(cursor_) : rows_.size();
}

std::optional<BrowseRow> HeldRowSource::next() {
    if (cursor_ + 1 >= static_cast<long>(rows_.size()))
        return std::nullopt;
    return rowAt(static_cast<std::size_t>(++cursor_));
}

std::optional<BrowseRow> HeldRowSource::previous() {
    // The list may have shrunk since the cursor was set, so it is first brought back to one past
    // the last row.
    cursor_ = std::min(cursor_, static_cast<long>(rows_.size()));
    if (cursor_ <= 0)
        return std::nullopt;
    return rowAt(static_cast<std::size_t>(--cursor_));
}

BrowseRow HeldRowSource::rowAt(std::size_t index) const {
    const HeldRow row = rows_.at(index);
    return {row.position(), HeldPlace{row.identity(), index}, format_(row)};
}

} // namespace fw
