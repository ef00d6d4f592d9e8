// The measures a page is made of: rectangles and page sizes in thousandths of an inch, fonts by face name,
// alignments and the kinds of band a page is printed in.
#pragma once

#include <string>

namespace pages {

struct ReportRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    friend bool operator==(const ReportRect&, const ReportRect&) = default;
};

// Face names as a report gives them ("Arial", "Times New Roman", "Courier New"); each is drawn with the
// standard font of its family, so that layout never depends on the fonts installed.
struct ReportFont {
    std::string face = "Arial";
    int size = 10; // points
    bool bold = false;
    bool italic = false;
    friend bool operator==(const ReportFont&, const ReportFont&) = default;
};

enum class ReportAlign { Left, Centre, Right };

enum class BandKind { PageHeader, Detail, BreakHeader, BreakFooter, PageFooter };

struct PageSize {
    int width = 8500; // as for portrait; landscape turns it
    int height = 11000;
    friend bool operator==(const PageSize&, const PageSize&) = default;
};

} // namespace pages
