// The report as plain text: each page drawn on a grid of characters, sixteen columns to the inch and six
// lines to the inch, lines that would share a grid line kept apart and items on almost one height kept on
// one line. Pages are parted by a form feed; lines end with CR LF, in UTF-8.
//
// Check boxes print "[X]" or "[_]", radio buttons "(*)" or "(_)"; frames have the corners "/" "\" "\" "/",
// horizontal lines "-" and vertical lines "|"; shaded boxes are filled, darkest first, with the block
// characters of code page 437 numbered 219, 178, 177 and 176.
#pragma once

#include "platform/framework/ReportPages.h"
#include "platform/pages/PageSource.h"

#include <string>
#include <vector>

namespace fw {

std::string textDocument(const PageSource& pages);

} // namespace fw
