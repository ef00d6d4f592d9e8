/*
 * Judges a line of an import file by its raw text, before any field of it is taken. The checks
 * keep no state; importLineProblem runs them in a fixed order and words the first problem found,
 * while the test for lines ended by carriage returns stands apart, for a caller that looks at a
 * file's first line.
 */
#include "exchange/ImportLineCheck.h"

#include "platform/core/Utf8.h"

#include <cstdint>

std::optional<std::size_t> csvFieldCount(std::string_view line) {
    std::size_t fields = 1;
    std::size_t at = 0;
    // The end itself is allowed as a position, so an empty last field is passed like the others.
    // For a,"b,c", the commas at 1 and 7 count and the one inside the quotes does not, which gives
    // 3.
    while (at <= line.size()) {
        if (at < line.size() && line[at] == '"') {
            // A quoted field runs to the quote that is not one of a pair.
            std::size_t quote = at + 1;
            for (;;) {
                quote = line.find('"', quote);
                if (quote == std::string_view::npos)
                    return std::nullopt;
                if (quote + 1 < line.size() && line[quote + 1] == '"') {
                    quote += 2;
                    continue;
                }
                break;
            }
            at = quote + 1;
        }
        const std::size_t separator = line.find(',', at);
        if (separator == std::string_view::npos)
            break;
        ++fields;
        at = separator + 1;
    }
    return fields;
}

bool isTextLine(std::string_view line) {
    std::size_t at = 0;
    while (at < line.size()) {
        const std::size_t from = at;
        const char32_t c = core::nextCharacter(line, at);
        // The decoder gives the replacement character for bad bytes, but a file may also hold that
        // character itself; only its own three bytes are accepted.
        if (c == core::kReplacementCharacter && line.substr(from, at - from) != "\xEF\xBF\xBD")
            return false;
        if (c < 0x20 && c != '\t')
            return false;
    }
    return true;
}

bool endsLinesInCarriageReturns(std::string_view line) {
    if (line.find('\r') == std::string_view::npos)
        return false;
    // Each part is tested without its carriage return, which isTextLine would refuse as a control
    // character.
    for (std::size_t end = line.find('\r'); end != std::string_view::npos; end = line.find('\r')) {
        if (!isTextLine(line.substr(0, end)))
            return false;
        line.remove_prefix(end + 1);
    }
    return true;
}

std::string importLineProblem(std::string_view line, std::int64_t lineNumber, std::size_t expectedFields,
                              bool cut) {
    const std::string where = "Line " + std::to_string(lineNumber);
    if (!isTextLine(line))
        return where + " holds bytes that are not text (a binary file, or not UTF-8)";
    // This comes before the quote and field checks, because a cut line may have lost its closing
    // quote or last fields and would be blamed for the wrong thing.
    if (cut)
        return where + " is too long to read";
    const std::optional<std::size_t> fields = csvFieldCount(line);
    if (!fields)
        return where + " has a quote that is never closed";
    if (*fields != expectedFields)
        return where + " has " + std::to_string(*fields) + (*fields == 1 ? " field" : " fields") +
               " where the first line has " + std::to_string(expectedFields);
    return {};
}
