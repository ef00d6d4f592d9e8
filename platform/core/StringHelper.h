// Two text operations of the backup source list and the job-file writer; ignoring case compares the texts
// upper-cased (core::upperCase).
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace core {

struct StringHelper {
    // True when the text ends with the tail; trailing blanks of either do not count, and an empty tail
    // never matches.
    static bool EndsWith(std::string_view text, std::string_view tail, bool ignoreCase);

    // Replaces every occurrence of oldText (blanks included) by newText in a buffer of `width` characters.
    // The buffer is first cut or padded to the width and keeps it after every replacement: text pushed past
    // the end is lost. Occurrences are looked for from the right end leftwards, each against the buffer as
    // already changed to its right. An empty oldText changes nothing but the width.
    static void ReplaceAll(std::string& buffer, std::size_t width, std::string_view oldText,
                           std::string_view newText, bool ignoreCase);
};

// Case-sensitive StringHelper::EndsWith.
bool EndsWith(std::string_view text, std::string_view tail);

void ReplaceAll(std::string& buffer, std::size_t width, std::string_view oldText, std::string_view newText,
                bool ignoreCase);

} // namespace core
