/*
 * Upper-cases UTF-8 text in place without changing its length, for ASCII letters and some accented
 * Latin ones, and builds the case-blind comparison on that.
 */
#include "platform/core/CaseFolding.h"

#include <algorithm>

namespace core {

std::string upperCase(std::string_view text) {
    std::string upper(text);
    for (std::size_t at = 0; at < upper.size(); ++at) {
        const auto c = static_cast<unsigned char>(upper[at]);
        if (c >= 'a' && c <= 'z') {
            upper[at] = static_cast<char>(c - 'a' + 'A');
            continue;
        }
        // The letters below take two bytes, so a last byte has nothing left to pair with.
        if (at + 1 >= upper.size())
            break;
        const auto next = static_cast<unsigned char>(upper[at + 1]);
        if (c == 0xC3 && next >= 0xA0 && next <= 0xBE &&
            next != 0xB7) { // a-grave .. thorn, not the division sign
            // C3h A9h, e-acute, becomes C3h 89h; the capitals lie 20h lower.
            upper[at + 1] = static_cast<char>(next - 0x20);
        } else if (c == 0xC3 && next == 0xBF) { // y with diaeresis lives in another block in upper case
            upper[at] = static_cast<char>(0xC5);
            upper[at + 1] = static_cast<char>(0xB8);
        } else if (c == 0xC5 && (next == 0x93 || next == 0xA1 || next == 0xBE)) { // oe, s caron, z caron
            upper[at + 1] = static_cast<char>(next - 1);
        }
    }
    return upper;
}

// Sizes can be compared first because upperCase keeps the byte count; letters it leaves alone must
// match exactly.
bool equalsIgnoringCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && upperCase(a) == upperCase(b);
}

bool isAscii(std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

} // namespace core
