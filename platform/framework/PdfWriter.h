// The report as a PDF file of our own making: one page per report page, each page's content compressed
// with zlib and marked FlateDecode, the standard Type 1 fonts in the Western (WinAnsi) encoding so that
// every reader shows them and extracts their text, and the document information given.
#pragma once

#include "platform/framework/ReportPages.h"
#include "platform/pages/PageSource.h"

#include <string>
#include <vector>

namespace fw {

// The whole file. A report with no pages still gives a valid document of one empty page.
std::string pdfDocument(const PageSource& pages, const DocumentInfo& info);

} // namespace fw
