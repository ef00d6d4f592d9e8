// A report's layout as data: the page, the bands and the controls printed in them. Every position and size
// is in thousandths of an inch, a control's from the top left corner of its band.
//
//   fw::ReportDefinition log{.title = "Dalmo Zozod Alarms Log Report",
//                            .header = {.area = {200, 200, 7500, 0}, .controls = {...}},
//                            .details = {{.name = "Detail", .controls = {...}}},
//                            .detailArea = {200, 1100, 7500, 7688}};
//   fw::reportText("?STRING7", "Zozod Log Report").at(3115, 10, 1750, 208).font({"Arial", 10, true})
//   fw::reportField("?ALOG:LOGDATE", "@D17").at(31, 21).tag("ALOG:LogDate")
//
// A band's height of 0 means "as tall as its controls". A text control's width of 0 means "as wide as its
// text"; its height of 0 means one line of its font.
#pragma once

#include "platform/framework/ReportPages.h"

#include <optional>
#include <string>
#include <vector>

namespace fw {

enum class ReportControlKind {
    Text,       // a static text, or a bound value shown through its picture
    Line,       // from (x, y) to (x + width, y + height)
    Box,        // a frame, optionally shaded
    GroupBox,   // a frame with its caption in the top edge
    Check,      // a check box with its caption
    Radio,      // a radio button with its caption
    PageNumber, // the number of the page being printed
    DateStamp,  // the date the report was started
    TimeStamp,  // the time the report was started
};

struct ReportControl {
    ReportControlKind kind = ReportControlKind::Text;
    std::string useName{};
    std::string text{};    // the static text or caption; a bound control's value replaces it
    std::string picture{}; // how a bound value, a page number or a stamp is shown
    bool bound = false;    // takes its value from the band's values when printed
    ReportRect box{};
    std::optional<ReportFont> ownFont{}; // none: the report's default font
    ReportAlign align = ReportAlign::Left;
    bool multiLine = false; // wrapped at the box's width, cut at its height
    int lineWidth = 10;     // lines and frames
    int shade = 0;          // boxes: 0 none, 1 lightest .. 4 darkest
    bool checked = false;   // a static check box or radio button
    std::string xmlTag{};   // empty: not written to XML

    ReportControl& at(int x, int y, int width = 0, int height = 0);
    ReportControl& font(ReportFont f);
    ReportControl& aligned(ReportAlign a);
    ReportControl& wrapped();
    ReportControl& tag(std::string name);
    ReportControl& shaded(int level);
    ReportControl& thickness(int thousandths);
    ReportControl& ticked(bool on = true);
};

ReportControl reportText(std::string useName, std::string text);
ReportControl reportField(std::string useName, std::string picture);
ReportControl reportLine(std::string useName);
ReportControl reportBox(std::string useName);
ReportControl reportGroupBox(std::string useName, std::string caption);
ReportControl reportCheck(std::string useName, std::string caption); // bound: its value is "1" or "0"
ReportControl reportRadio(std::string useName, std::string caption); // bound: "1" when selected
ReportControl reportPageNumber(std::string useName, std::string picture);
ReportControl reportDateStamp(std::string useName, std::string picture);
ReportControl reportTimeStamp(std::string useName, std::string picture);

struct ReportBand {
    std::string name{};
    BandKind kind = BandKind::Detail;
    ReportRect area{}; // page header and footer: where they print; width and height as for any band
    int height = 0;    // 0: as tall as the controls
    bool pageBreakBefore = false;
    std::vector<ReportControl> controls{};
};

enum class Orientation { Portrait, Landscape };

struct ReportDefinition {
    std::string title{};
    PageSize paper{};
    Orientation orientation = Orientation::Portrait;
    ReportFont defaultFont{};
    ReportBand header{.kind = BandKind::PageHeader};
    ReportBand footer{.kind = BandKind::PageFooter}; // printed only when it has controls
    ReportRect detailArea{};                         // where detail and break bands flow, page by page
    std::vector<ReportBand> details{};               // detail and break bands, printed by name or number

    // The page as printed: width and height turned for landscape.
    PageSize page() const;
    // The band's number among the details; -1 when there is none of that name.
    int detailNumber(const std::string& name) const;
};

} // namespace fw
