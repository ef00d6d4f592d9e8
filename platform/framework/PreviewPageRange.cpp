/*
 * Turns a typed page list into sorted page numbers. parsePageRange cuts the text at commas and
 * each part at its first dash, and pageNumber checks each number; one bad part rejects the whole
 * text.
 */
#include "platform/framework/PreviewPageRange.h"

#include <algorithm>
#include <charconv>

namespace fw {

namespace {

std::string_view trimmed(std::string_view text) {
    while (!text.empty() && text.front() == ' ')
        text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ')
        text.remove_suffix(1);
    return text;
}

std::optional<int> pageNumber(std::string_view text, int pageCount) {
    text = trimmed(text);
    int number = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    // The number must fill the trimmed text, so "3x" and "1 2" fail; a number too large for an int
    // fails through the error code.
    if (text.empty() || error != std::errc{} || end != text.data() + text.size() || number < 1 ||
        number > pageCount)
        return std::nullopt;
    return number;
}

} // namespace

std::optional<std::vector<int>> parsePageRange(std::string_view text, int pageCount) {
    std::vector<int> pages;
    if (trimmed(text).empty()) {
        for (int n = 1; n <= pageCount; ++n)
            pages.push_back(n);
        return pages;
    }
    while (true) {
        const std::size_t comma = text.find(',');
        const std::string_view part = text.substr(0, comma);
        const std::size_t dash = part.find('-');
        const auto first = pageNumber(part.substr(0, dash), pageCount);
        const auto last =
            dash == std::string_view::npos ? first : pageNumber(part.substr(dash + 1), pageCount);
        // Rejects "5-3" and "3-", and also "1-2-3", whose second half "2-3" is no number.
        if (!first || !last || *last < *first)
            return std::nullopt;
        for (int n = *first; n <= *last; ++n)
            pages.push_back(n);
        if (comma == std::string_view::npos)
            break;
        text.remove_prefix(comma + 1);
    }
    // "2-4,3,1" collects 2, 3, 4, 3, 1; unique drops only neighbouring duplicates, so sorting
    // comes first.
    std::sort(pages.begin(), pages.end());
    pages.erase(std::unique(pages.begin(), pages.end()), pages.end());
    return pages;
}

} // namespace fw
