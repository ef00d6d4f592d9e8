/*
 * Copies a text with its control characters turned into blanks; one that follows a blank adds
 * nothing, so "a \r\nb" gives "a b".
 */
#include "platform/core/OneLineText.h"

namespace core {

std::string oneLine(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        const bool control = static_cast<unsigned char>(c) < 0x20 || c == 0x7F;
        if (!control)
            out += c;
        else if (out.empty() || out.back() != ' ')
            out += ' ';
    }
    return out;
}

} // namespace core
