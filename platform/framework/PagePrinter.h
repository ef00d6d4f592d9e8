// Printing a report's pages: a request in the page model's terms, carried out by the View that can print
// (the Qt renderer implements PagePrinter beside rt::View and draws each page as the PDF does, at the
// printer's resolution, in the fonts' standard widths).
#pragma once

#include "platform/framework/PageModel.h"
#include "platform/runtime/Dialogs.h"

#include <string>
#include <vector>

namespace fw {

struct PrintRequest {
    rt::Printer printer{}; // as the printer dialog answered: the printer's name and the copies
    std::string title{};   // the print job's name
    std::vector<Page> pages{};
};

class PagePrinter {
public:
    virtual ~PagePrinter() = default;
    // Called on the asking runtime thread. Takes the request (copying what it needs) and returns at once;
    // the printer's own failures are told to the user by the printing side.
    virtual void print(const PrintRequest& request) = 0;
};

// Hands the request to the attached View if it prints; false (and a line in the program log) when there is
// no such View, as in service mode.
bool printPages(const PrintRequest& request);

} // namespace fw
