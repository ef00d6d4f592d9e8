// Writes a document as RTF that word processors and the reader of this folder open alike: a font table and a
// colour table of what the runs use, each paragraph with its own format, text outside ASCII as "\'hh" where
// code page 1252 has the character and as "\uN?" otherwise.
#pragma once

#include "platform/richtext/Document.h"

#include <string>

namespace richtext {

std::string writeRtf(const Document& document);

} // namespace richtext
