#include "reports/ReportFrame.h"

#include "platform/framework/ReportOutput.h"
#include "platform/framework/ReportPreview.h"

#include <charconv>
#include <memory>

core::DayNumber dayNumberParameter(const std::string& text) {
    core::DayNumber day = 0;
    std::from_chars(text.data(), text.data() + text.size(), day);
    return day;
}

void previewReport(const ReportFrameSettings& settings, std::vector<fw::Page> pages) {
    fw::DocumentInfo info = settings.pdf;
    info.title = kReportTitle;
    std::vector<std::unique_ptr<fw::ReportOutput>> outputs;
    outputs.push_back(fw::xmlOutput(kReportXmlRoot));
    outputs.push_back(fw::textOutput());
    outputs.push_back(fw::pdfOutput(std::move(info)));
    outputs.push_back(fw::htmlOutput({.title = kReportTitle}));
    fw::ReportPreview(std::move(pages), outputs, settings.layout->title);
}
