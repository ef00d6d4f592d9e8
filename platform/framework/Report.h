// A report being printed: bands go in, pages come out.
//
//   fw::Report report(definition, {core::today(), core::clock()});
//   report.setHeaderValues(fw::BandValues().set("?FROMDATE", from).set("?TODATE", to));
//   for (each record) report.print(0, fw::BandValues().set("?ALOG:LOGDATE", log.LogDate) ...);
//   std::vector<fw::Page> pages = report.finish();
//
// The page header prints at the top of every page and the footer (when the report has one) at the foot;
// detail and break bands flow down the detail area and start a new page when the next band does not fit.
// A band taller than the detail area prints on a page of its own, cut at the area's foot. A report with no
// detail still has one page, with its header.
//
// Given a page file, the report writes each page to it as the page ends and keeps none: a report of any
// length then holds one page in memory.
#pragma once

#include "platform/core/DayNumber.h"
#include "platform/core/Picture.h"
#include "platform/framework/ReportDefinition.h"
#include "platform/framework/ReportPages.h"
#include "platform/pages/PageFile.h"

#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace fw {

// The moment the report was started: what its date and time stamps print.
struct ReportStamp {
    core::DayNumber date = 0;
    core::TimeValue time = 0;
};

// The values of a band's bound controls, by use name: texts, or numbers (day numbers, time values) that
// the control's picture shows. A bound control without a value prints empty.
class BandValues {
public:
    BandValues& set(std::string_view useName, std::string text);
    BandValues& set(std::string_view useName, double number);
    BandValues& set(std::string_view useName, int number) {
        return set(useName, static_cast<double>(number));
    }

    const std::variant<std::string, double>* find(std::string_view useName) const;

private:
    std::vector<std::pair<std::string, std::variant<std::string, double>>> values_;
};

class Report {
public:
    Report(const ReportDefinition& definition, ReportStamp stamp);
    Report(const ReportDefinition& definition, ReportStamp stamp, PageFile& file);

    void setHeaderValues(BandValues values);
    void setFooterValues(BandValues values);
    // Prints the detail or break band with this number (ReportDefinition::details) or name.
    void print(int detail, const BandValues& values);
    void print(std::string_view detailName, const BandValues& values);

    int pagesSoFar() const { return pageCount_; }
    // Ends the last page and hands over every page kept in memory (none when they went to a page file);
    // the report is empty afterwards.
    std::vector<Page> finish();

private:
    struct CompiledControl {
        const ReportControl* control;
        core::Picture picture;
    };
    struct CompiledBand {
        const ReportBand* band;
        std::vector<CompiledControl> controls;
        int height;
        // The most items and tags one printing of the band gives, so each printing sizes its lists once.
        std::size_t mostItems = 0;
        std::size_t tags = 0;
    };

    static CompiledBand compile(const ReportBand& band, const ReportFont& defaultFont);
    void startPage();
    void endPage();
    // Draws a band with its top left corner at (x, y), nothing below `bottom`.
    void draw(const CompiledBand& band, const BandValues& values, int x, int y, int bottom);
    std::string shownText(const CompiledControl& compiled, const BandValues& values) const;

    const ReportDefinition& definition_;
    ReportStamp stamp_;
    PageSize pageSize_;
    CompiledBand header_;
    CompiledBand footer_;
    std::vector<CompiledBand> details_;
    BandValues headerValues_;
    BandValues footerValues_;
    PageFile* file_ = nullptr;
    std::vector<Page> pages_; // the ended pages, when there is no page file
    Page page_;               // the open page
    int pageCount_ = 0;
    bool pageOpen_ = false;
    bool pageHasDetail_ = false;
    int cursor_ = 0; // where the next detail band goes on the open page
};

} // namespace fw
