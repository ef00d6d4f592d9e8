// Texts in the one-byte Western code page (files of earlier versions, texts for programs that expect it)
// and the UTF-8 the program keeps its texts in.
//
// All 256 bytes convert to UTF-8 and back unchanged; the five bytes the code page leaves unassigned stand
// for the control characters of the same number, as the desktop systems that use the code page map them.
#pragma once

#include <string>
#include <string_view>

namespace core {

std::string utf8FromCp1252(std::string_view text);

// A character the code page lacks, and a byte that is not valid UTF-8, becomes "?".
std::string cp1252FromUtf8(std::string_view text);

} // namespace core
