// Reads the RTF that the note editor writes and that common word processors save: fonts and their character
// sets, colours, bold, italic, underline, raised and lowered text, sizes, alignment, indents, tab stops and
// bullets; text escaped as "\'hh" (code page 1252) or "\uN". Destinations the reader does not show (style
// sheets, pictures, document information, "\*" groups it does not know) are skipped. Groups nested deeper
// than kMaxDepth are skipped whole, so no input can exhaust the stack or the memory. A text that is not RTF
// reads as plain text, a paragraph per line.
#pragma once

#include "platform/richtext/Document.h"

#include <string_view>

namespace richtext {

inline constexpr int kMaxDepth = 256;

bool looksLikeRtf(std::string_view text);

Document readRtf(std::string_view rtf);

} // namespace richtext
