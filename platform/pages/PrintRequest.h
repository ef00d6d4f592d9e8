// A report's pages to print, as the printer dialog chose. The attached View prints them (rt::View::print):
// the Qt renderer draws each page as the PDF does, at the printer's resolution, in the fonts' standard widths.
#pragma once

#include "platform/pages/PageModel.h"

#include <string>
#include <vector>

namespace pages {

struct Printer {
    std::string name{};
    int copies = 1;
    std::string file{}; // the PDF file the user chose to print into instead; empty = the printer
    friend bool operator==(const Printer&, const Printer&) = default;
};

struct PrintRequest {
    Printer printer{};   // as the printer dialog answered
    std::string title{}; // the print job's name
    std::vector<Page> pages{};
};

} // namespace pages
