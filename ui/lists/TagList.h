// The rows a user tagged in a list, kept by their records' positions in the file (which stay with their
// records while the list is open), and which of the rows the list shows by their tags.
#pragma once

#include <cstdint>
#include <set>
#include <string_view>
#include <vector>

class TagList {
public:
    bool contains(std::int64_t position) const { return tagged_.contains(position); }
    void toggle(std::int64_t position);
    void clear() { tagged_.clear(); }
    // Tags exactly these.
    void tagAll(const std::vector<std::int64_t>& positions);
    // Tags those of `positions` that were not tagged, and only those.
    void reverse(const std::vector<std::int64_t>& positions);
    // In order of position.
    const std::set<std::int64_t>& positions() const { return tagged_; }

private:
    std::set<std::int64_t> tagged_;
};

// Which rows the list shows: all, only the tagged, only the untagged. Each press of the show button steps on.
enum class ShowTags { All, Tagged, Untagged };

ShowTags nextShowTags(ShowTags shown);
// The show button's text, tip and status message for the rows shown.
std::string_view showTagsText(ShowTags shown);
bool isShownUnder(ShowTags shown, bool tagged);
