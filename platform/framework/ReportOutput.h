// The file outputs a report offers under "Save As...": each knows its name in the output selector, the
// files it proposes and how to write the pages to the file the user chose.
//
// HTML writes the chosen file as the entry page and the page files in a folder beside it named after the
// file with "_Files" ("Log.html" and "Log_Files/Page_1.html" ...). Every output replaces its files only once
// they are complete, so a failure leaves what was there before: a page that cannot be read back is one.
#pragma once

#include "platform/framework/HtmlReportWriter.h"
#include "platform/framework/ReportPages.h"
#include "platform/pages/PageSource.h"
#include "platform/runtime/Dialogs.h"

#include <filesystem>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

namespace fw {

class ReportOutput {
public:
    virtual ~ReportOutput() = default;
    virtual std::string name() const = 0; // as the output selector lists it
    virtual rt::FileFilter filter() const = 0;
    virtual std::error_code write(const PageSource& pages, const std::filesystem::path& file) const = 0;
};

std::unique_ptr<ReportOutput> htmlOutput(HtmlSettings settings);
std::unique_ptr<ReportOutput> pdfOutput(DocumentInfo info);
std::unique_ptr<ReportOutput> textOutput();
std::unique_ptr<ReportOutput> xmlOutput(std::string rootElement);

// The folder the HTML output puts the page files of `file` in.
std::filesystem::path htmlFilesFolder(const std::filesystem::path& file);

} // namespace fw
