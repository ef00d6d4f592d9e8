/*
 * Finds out by a dynamic cast whether the attached view can print; without a view the cast also
 * gives null, so one test covers both.
 */
#include "platform/framework/PagePrinter.h"

#include "platform/core/ProgramLog.h"
#include "platform/runtime/View.h"

namespace fw {

bool printPages(const PrintRequest& request) {
    const auto view = rt::attachedView();
    auto* printer = dynamic_cast<PagePrinter*>(view.get());
    if (printer == nullptr) {
        core::writeLog("Report \"" + request.title + "\" not printed: nothing here can print");
        return false;
    }
    printer->print(request);
    return true;
}

} // namespace fw
