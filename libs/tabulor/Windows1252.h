// The sheet's text code page: the program's UTF-8 texts become Windows Latin 1 bytes in the file.
#pragma once

#include <string>
#include <string_view>

namespace tabulor {

// One byte per character; a character the code page lacks, or a byte that is not valid UTF-8, becomes "?".
// Conversion stops once maxBytes bytes are written.
std::string toWindows1252(std::string_view utf8, std::size_t maxBytes);

} // namespace tabulor
