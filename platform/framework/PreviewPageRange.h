// The pages a user chose to print, written as "1-3,5" (blanks allowed; empty means every page).
#pragma once

#include <optional>
#include <string_view>
#include <vector>

namespace fw {

// The page numbers in ascending order, each once; nothing when the text names a page outside 1..pageCount
// or is not such a list.
std::optional<std::vector<int>> parsePageRange(std::string_view text, int pageCount);

} // namespace fw
