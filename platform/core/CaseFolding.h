// Upper-casing for comparisons that ignore case (keys, INI names, month names typed by the user).
//
// Texts are UTF-8. Every letter of the one-byte code page the data came from is folded (a-z, the accented
// Latin letters, oe, s and z with caron, y with diaeresis); other characters are kept as they are.
#pragma once

#include <string>
#include <string_view>

namespace core {

std::string upperCase(std::string_view text);

bool equalsIgnoringCase(std::string_view a, std::string_view b);

// Only 7-bit characters: upper-casing is then a-z alone, byte by byte, with no folding of the whole text.
bool isAscii(std::string_view text);

// One character of such a text in upper case. Not the C library's toupper, which consults the locale on
// every call: a sort or a search of a long list calls this for every character.
constexpr char asciiUpper(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - ('a' - 'A')) : c;
}

} // namespace core
