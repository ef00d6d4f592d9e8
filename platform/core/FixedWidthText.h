// Texts of a fixed width: the fields of the data files and the text pictures.
//
// Widths count characters, not bytes. Texts are UTF-8 inside the program, and a field that held n characters
// in the one-byte code page must still hold n characters when some of them take two or three bytes here;
// counting bytes would cut what a user typed into an entry of that width. A cut never splits a character.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace core {

// Trailing blanks carry no meaning in a fixed-width field.
std::string_view trimRight(std::string_view text);

// Characters of a UTF-8 text (a stray byte that starts no valid sequence counts as one).
std::size_t characterCount(std::string_view text);

// The first `width` characters of the text.
std::string_view clipText(std::string_view text, std::size_t width);

// The text cut or padded with blanks to exactly `width` characters.
std::string fitToWidth(std::string_view text, std::size_t width);

} // namespace core
