/*
 * Holds tags as a set of positions and turns the three-way show state into the next state, its
 * text and a test for one row.
 */
#include "ui/lists/TagList.h"

void TagList::toggle(std::int64_t position) {
    // erase returns how many it removed, so 0 means the position was untagged.
    if (!tagged_.erase(position))
        tagged_.insert(position);
}

void TagList::tagAll(const std::vector<std::int64_t>& positions) {
    tagged_ = std::set<std::int64_t>(positions.begin(), positions.end());
}

void TagList::reverse(const std::vector<std::int64_t>& positions) {
    std::set<std::int64_t> reversed;
    // With 1 and 2 tagged, reversing 2 and 3 leaves only 3.
    for (const std::int64_t position : positions)
        if (!tagged_.contains(position))
            reversed.insert(position);
    tagged_ = std::move(reversed);
}

ShowTags nextShowTags(ShowTags shown) {
    switch (shown) {
    case ShowTags::All:
        return ShowTags::Tagged;
    case ShowTags::Tagged:
        return ShowTags::Untagged;
    case ShowTags::Untagged:
        break;
    }
    return ShowTags::All;
}

std::string_view showTagsText(ShowTags shown) {
    switch (shown) {
    case ShowTags::Tagged:
        return "Showing Tagged";
    case ShowTags::Untagged:
        return "Showing UnTagged";
    case ShowTags::All:
        break;
    }
    return "Show All";
}

bool isShownUnder(ShowTags shown, bool tagged) {
    // For Untagged the inner comparison is false, so only an untagged row matches it.
    return shown == ShowTags::All || (shown == ShowTags::Tagged) == tagged;
}
