// A search over the rows a list holds: from a row, one row at a time down or up, never past either end
// (no wrap), the first row with a column holding the text wanted; columns are tried in the order given.
// Case does not count, nor trailing blanks of the text wanted or of a column. Reads no file.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace fw {

struct SearchHit {
    std::size_t row = 0;
    int column = 0; // as given in the columns searched
    friend bool operator==(const SearchHit&, const SearchHit&) = default;
};

// `from` may lie outside the rows (before the first is -1); nothing is found then.
std::optional<SearchHit>
searchRows(std::size_t rowCount, long from, bool down, std::string_view wanted,
           const std::vector<int>& columns,
           const std::function<std::string_view(std::size_t row, int column)>& textOf);

// Whether the text holds the wanted text, case-blind; `wantedUpper` already upper-cased and trimmed.
bool holdsIgnoringCase(std::string_view text, std::string_view wantedUpper);

} // namespace fw
