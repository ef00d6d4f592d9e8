/*
 * Compares the ends of texts and replaces text inside buffers of fixed width. The free functions
 * forward to StringHelper, and both operations compare through equalText, which tries the plain
 * comparison before folding case.
 */
#include "platform/core/StringHelper.h"

#include "platform/core/CaseFolding.h"
#include "platform/core/FixedWidthText.h"

namespace core {
namespace {

bool equalText(std::string_view a, std::string_view b, bool ignoreCase) {
    return a == b || (ignoreCase && equalsIgnoringCase(a, b));
}

} // namespace

bool StringHelper::EndsWith(std::string_view text, std::string_view tail, bool ignoreCase) {
    text = trimRight(text);
    tail = trimRight(tail);
    if (tail.empty() || text.size() < tail.size())
        return false;
    // The tail is matched on as many bytes as it has itself, even when case is ignored.
    return equalText(text.substr(text.size() - tail.size()), tail, ignoreCase);
}

void StringHelper::ReplaceAll(std::string& buffer, std::size_t width, std::string_view oldText,
                              std::string_view newText, bool ignoreCase) {
    buffer = fitToWidth(buffer, width);
    if (oldText.empty())
        return;
    // A match of a whole UTF-8 text can only start on a character, so stepping through bytes is enough;
    // what lies left of the position never changes.
    for (std::size_t at = buffer.size(); at-- > 0;) {
        // Too few bytes are left here for oldText, so no match can start.
        if (buffer.size() - at < oldText.size() ||
            !equalText(std::string_view(buffer).substr(at, oldText.size()), oldText, ignoreCase))
            continue;
        std::string changed = buffer.substr(0, at);
        changed.append(newText).append(buffer, at + oldText.size());
        // With width 6, replacing "ab" by "xyz" in "abab" gives "abxyz " after the right match and
        // "xyzxyz" after the left; the blanks absorb the growth.
        buffer = fitToWidth(changed, width);
    }
}

bool EndsWith(std::string_view text, std::string_view tail) {
    return StringHelper::EndsWith(text, tail, false);
}

void ReplaceAll(std::string& buffer, std::size_t width, std::string_view oldText, std::string_view newText,
                bool ignoreCase) {
    StringHelper::ReplaceAll(buffer, width, oldText, newText, ignoreCase);
}

} // namespace core
