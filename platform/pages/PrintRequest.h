// A report's pages to print, as the printer dialog chose. The attached View prints them (rt::View::print):
// the Qt renderer draws each page as the PDF does, at the printer's resolution, in the fonts' standard
// widths. The job reads each page from the source as it prints it, on a thread of its own: the request shares
// the source, so a preview closed meanwhile leaves it whole.
#pragma once

#include "platform/pages/PageSource.h"

#include <memory>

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
    std::shared_ptr<const PageSource> pages{};
    std::vector<int> numbers{}; // the pages to print, in this order; none: every page
};

// The numbers of the pages the request prints.
std::vector<int> printedNumbers(const PrintRequest& request);

} // namespace pages
