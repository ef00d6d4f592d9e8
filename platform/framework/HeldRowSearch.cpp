#include "platform/framework/HeldRowSearch.h"

#include "platform/core/CaseFolding.h"

#include <algorithm>
#include <cctype>

namespace fw {
namespace {

std::string_view withoutTrailingBlanks(std::string_view text) {
    while (!text.empty() && text.back() == ' ')
        text.remove_suffix(1);
    return text;
}

bool isAscii(std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

} // namespace

bool holdsIgnoringCase(std::string_view text, std::string_view wantedUpper) {
    text = withoutTrailingBlanks(text);
    if (!isAscii(text))
        return core::upperCase(text).find(wantedUpper) != std::string::npos;
    // A search walks every cell: compare in place rather than fold a copy of each.
    const auto found = std::search(text.begin(), text.end(), wantedUpper.begin(), wantedUpper.end(),
                                   [](char a, char b) { return std::toupper(static_cast<unsigned char>(a)) == b; });
    return found != text.end() || wantedUpper.empty();
}

std::optional<SearchHit> searchRows(std::size_t rowCount, long from, bool down, std::string_view wanted,
                                    const std::vector<int>& columns,
                                    const std::function<std::string(std::size_t row, int column)>& textOf) {
    const std::string upper = core::upperCase(withoutTrailingBlanks(wanted));
    for (long row = from; row >= 0 && row < static_cast<long>(rowCount); row += down ? 1 : -1)
        for (const int column : columns)
            if (holdsIgnoringCase(textOf(static_cast<std::size_t>(row), column), upper))
                return SearchHit{static_cast<std::size_t>(row), column};
    return std::nullopt;
}

} // namespace fw
