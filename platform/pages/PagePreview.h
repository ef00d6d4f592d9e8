// One page as the preview window shows it: the value of the preview's page control, which the View draws.
//
// The text holds the zoom and the page's items, one line each, fields parted by tabs (tabs, line breaks and
// backslashes inside texts escaped as \t, \n and \\):
//   page <number> <width> <height> <zoom percent; 0 = fit the page's width to the window>
//   band <kind> <name>
//   item <kind> <x> <y> <width> <height> <face> <size> <bold> <italic> <align> <on> <line width> <shade>
//   <text>
// Kinds and alignments are the numbers of their enumerations (PageModel.h, PageTypes.h); sizes are
// thousandths of an inch. The View draws the items as the PDF output does (see ItemGeometry.h).
#pragma once

#include "platform/pages/PageModel.h"

#include <optional>
#include <string>
#include <string_view>

namespace pages {

struct PreviewPicture {
    int zoom = 100;
    Page page{};
};

std::string encodePreview(const Page& page, int zoom);
// Nothing when the text is not a preview picture.
std::optional<PreviewPicture> decodePreview(std::string_view text);

} // namespace pages
