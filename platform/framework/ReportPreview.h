// "Report Preview": the printed pages shown one at a time through the View, paged through and zoomed, then
// printed (every page or chosen ones) or saved with one of the report's file outputs.
//
// The page control "?PAGE" holds the shown page as a preview picture (PagePreview.h) that the View draws.
// The pages are read from their source as they are shown, printed or saved; a report of no pages shows one
// empty page.
#pragma once

#include "platform/framework/ReportOutput.h"
#include "platform/framework/ReportPages.h"
#include "platform/pages/PageSource.h"

#include <memory>
#include <string>
#include <vector>

namespace fw {

// Runs on the calling runtime thread until the user leaves the preview.
// The preview shares the pages with the print jobs it starts, which may outlast it.
void ReportPreview(std::shared_ptr<const PageSource> pages,
                   const std::vector<std::unique_ptr<ReportOutput>>& outputs, const std::string& title);

} // namespace fw
