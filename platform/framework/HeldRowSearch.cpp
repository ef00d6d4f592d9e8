/*
 * Walks held rows cell by cell and stops at the first match, folding the wanted text once and
 * passing it to each cell's test.
 */
#include "platform/framework/HeldRowSearch.h"

#include "platform/core/CaseFolding.h"
#include "platform/store/FieldTypes.h"

namespace fw {

bool holdsIgnoringCase(std::string_view text, std::string_view wantedUpper) {
    text = store::withoutTrailingBlanks(text);
    // Text beyond ASCII needs the full fold, which makes a copy.
    if (!core::isAscii(text))
        return core::upperCase(text).find(wantedUpper) != std::string::npos;
    // A search walks every cell: compare in place rather than fold a copy of each.
    if (wantedUpper.empty())
        return true;
    if (wantedUpper.size() > text.size())
        return false;
    const char first = wantedUpper.front();
    const std::string_view rest = wantedUpper.substr(1);
    // The bound keeps text[at + 1 + i] inside the text: "CD" in "ABCD" is tried at 0, 1 and 2.
    for (std::size_t at = 0; at + wantedUpper.size() <= text.size(); ++at) {
        if (core::asciiUpper(text[at]) != first)
            continue;
        std::size_t i = 0;
        while (i < rest.size() && core::asciiUpper(text[at + 1 + i]) == rest[i])
            ++i;
        if (i == rest.size())
            return true;
    }
    return false;
}

std::optional<SearchHit>
searchRows(std::size_t rowCount, long from, bool down, std::string_view wanted,
           const std::vector<int>& columns,
           const std::function<std::string_view(std::size_t row, int column)>& textOf) {
    // A blank wanted text becomes empty, which any cell holds, so a valid starting row matches in
    // its first column.
    const std::string upper = core::upperCase(store::withoutTrailingBlanks(wanted));
    // The row is signed so that a walk up can reach -1 and end.
    for (long row = from; row >= 0 && row < static_cast<long>(rowCount); row += down ? 1 : -1)
        for (const int column : columns)
            if (holdsIgnoringCase(textOf(static_cast<std::size_t>(row), column), upper))
                return SearchHit{static_cast<std::size_t>(row), column};
    return std::nullopt;
}

} // namespace fw
