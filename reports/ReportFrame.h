// The run every report shares: its file read in key order in timer-driven batches under the class library's
// progress window with Cancel, the report's print function called for each record (it prints one detail
// band when the record passes the report's filter), then the preview with the four file outputs (XML,
// text, PDF, HTML). The pages are kept in a page file in the temporary folder (TMPDIR, else /tmp) from the
// first page until the preview closes; when it cannot be made or filled the user is told, and the report
// ends without a preview.
#pragma once

#include "platform/core/Clock.h"
#include "platform/framework/Process.h"
#include "platform/framework/Report.h"
#include "platform/framework/ReportDefinition.h"
#include "platform/pages/PageFile.h"
#include "platform/pages/PageModel.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

struct ReportFrameSettings {
    std::string procedure{}; // the report procedure's name: its progress window goes by it
    const fw::ReportDefinition* layout = nullptr;
    fw::DocumentInfo pdf{}; // creator, producer and subject; the title is the reports' common one
};

// The title of every report's HTML pages and PDF document, and the root element of its XML.
inline constexpr const char* kReportTitle = "Dalmo Zozod Report";
inline constexpr const char* kReportXmlRoot = "DalmoZozodReport";

// Records read on each tick of the progress window's timer: large enough that big files finish briskly,
// small enough that Cancel and a redraw are never far off.
inline constexpr int kReportBatch = 2000;

// A report's date parameter: a day number written as text; 0 when the text holds none.
core::DayNumber dayNumberParameter(const std::string& text);

// Shows the printed pages in the preview until the user leaves it.
void previewReport(const ReportFrameSettings& settings, std::shared_ptr<const fw::PageSource> pages);

// The folder a report keeps its pages in while it runs.
std::filesystem::path reportPagesFolder();
// False, once the user has been told why, when the report's pages could not all be kept.
bool pagesKept(const ReportFrameSettings& settings, const fw::PageFile& pages);

// Only the records whose first `leading` key components equal those of `values` (none: the whole file).
template <class Rec> struct ReportRange {
    int leading = 0;
    Rec values{};
};

// Runs on the calling runtime thread; returns when the preview closes (true) or the run was cancelled
// (false: nothing printed or saved). `step` gives the value the thermometer follows.
template <class Rec>
bool runReport(const ReportFrameSettings& settings, store::FileManager<Rec>& file, std::string key,
               const std::function<void(fw::Report&, const Rec&)>& print,
               std::function<double(const Rec&)> step, fw::BandValues headerValues,
               ReportRange<Rec> range = {}) {
    const auto pages = std::make_shared<fw::PageFile>(reportPagesFolder());
    if (!pagesKept(settings, *pages))
        return false;
    fw::Report report(*settings.layout, {core::today(), core::clock()}, *pages);
    report.setHeaderValues(std::move(headerValues));
    fw::Process<Rec> process(
        settings.procedure, file, std::move(key), [&](const Rec& record) { print(report, record); },
        std::move(step), kReportBatch);
    if (range.leading > 0)
        process.setRange(range.leading, range.values);
    if (process.run() != fw::Response::Completed)
        return false;
    report.finish();
    if (!pagesKept(settings, *pages))
        return false;
    previewReport(settings, pages);
    return true;
}
