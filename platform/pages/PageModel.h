// The printed pages of a report: what every output (preview, printer, HTML, PDF, text, XML) draws from.
//
// A page holds the bands printed on it in order, each with its drawn items in page coordinates
// (thousandths of an inch from the page's top left corner) and the tagged values its controls gave. A text
// item is one line, already cut to fit its box; a multi-line control gives one item per line.
#pragma once

#include "platform/pages/PageTypes.h"

#include <string>
#include <vector>

namespace pages {

enum class PageItemKind { Text, Line, Box, GroupBox, Check, Radio };

struct PageItem {
    PageItemKind kind = PageItemKind::Text;
    ReportRect box{};   // a line runs from (x, y) to (x + width, y + height)
    std::string text{}; // the text, or the caption of a group box, check box or radio button
    ReportFont font{};
    ReportAlign align = ReportAlign::Left; // the text within the box's width
    bool on = false;                       // a ticked check box, a selected radio button
    int lineWidth = 0;
    int shade = 0; // boxes: 0 none, 1 lightest .. 4 darkest
    friend bool operator==(const PageItem&, const PageItem&) = default;
};

// A control's XML tag and the value it printed.
struct TaggedValue {
    std::string tag{};
    std::string value{};
    friend bool operator==(const TaggedValue&, const TaggedValue&) = default;
};

struct PrintedBand {
    BandKind kind = BandKind::Detail;
    std::string name{};
    std::vector<PageItem> items{};
    std::vector<TaggedValue> tags{};
    friend bool operator==(const PrintedBand&, const PrintedBand&) = default;
};

struct Page {
    int number = 1;
    PageSize size{};
    std::vector<PrintedBand> bands{};
    friend bool operator==(const Page&, const Page&) = default;
};

// What the file outputs say about the document as a whole.
struct DocumentInfo {
    std::string title{};
    std::string author{};
    std::string subject{};
    std::string keywords{};
    std::string creator{};
    std::string producer{};
};

} // namespace pages
