/*
 * Holds the parts of a report run that do not depend on the record type. runReport takes the
 * folder from here, checks the page file with pagesKept once it is made and again after the last
 * page, and only then calls previewReport.
 */
#include "reports/ReportFrame.h"

#include "platform/framework/ReportOutput.h"
#include "platform/framework/ReportPreview.h"
#include "platform/runtime/Dialogs.h"

#include <charconv>
#include <cstdlib>
#include <memory>

core::DayNumber dayNumberParameter(const std::string& text) {
    core::DayNumber day = 0;
    // On failure from_chars leaves `day` at 0, so "", "abc" and an overflowing number give 0,
    // while "80000x" gives 80000.
    std::from_chars(text.data(), text.data() + text.size(), day);
    return day;
}

std::filesystem::path reportPagesFolder() {
    const char* named = std::getenv("TMPDIR");
    // A TMPDIR that is set but empty counts as not set.
    return named != nullptr && *named != '\0' ? named : "/tmp";
}

bool pagesKept(const ReportFrameSettings& settings, const fw::PageFile& pages) {
    const std::error_code error = pages.error();
    if (!error)
        return true;
    rt::message("Cannot keep the report's pages in " + pages.folder().string() + ".\n" + error.message(),
                settings.layout->title, rt::Icon::Exclamation);
    return false;
}

void previewReport(const ReportFrameSettings& settings, std::shared_ptr<const fw::PageSource> pages) {
    fw::DocumentInfo info = settings.pdf;
    // Replaces any title in the settings; the preview itself goes by the layout's own title.
    info.title = kReportTitle;
    std::vector<std::unique_ptr<fw::ReportOutput>> outputs;
    outputs.push_back(fw::xmlOutput(kReportXmlRoot));
    outputs.push_back(fw::textOutput());
    outputs.push_back(fw::pdfOutput(std::move(info)));
    outputs.push_back(fw::htmlOutput({.title = kReportTitle}));
    fw::ReportPreview(std::move(pages), outputs, settings.layout->title);
}
