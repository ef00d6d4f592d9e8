/*
 * Gives the chosen page numbers as they stand, or 1 to the page count when none are chosen;
 * without a source, an empty choice stays empty.
 */
#include "platform/pages/PrintRequest.h"

#include <numeric>

namespace pages {

std::vector<int> printedNumbers(const PrintRequest& request) {
    if (!request.numbers.empty() || !request.pages)
        return request.numbers;
    std::vector<int> every(static_cast<std::size_t>(request.pages->pageCount()));
    std::iota(every.begin(), every.end(), 1);
    return every;
}

} // namespace pages
