/*
 * Prints a report on a thread of its own: it works out the page numbers, reads each page when its
 * turn comes and paints it with paintPage() on a QPrinter. The first page is read before the
 * printer is set up, because its size decides the paper and a page that cannot be read should not
 * start a job. Every failure ends the job and goes to the log and the user through tellFailure().
 */
#include "platform/qtview/PrintJob.h"

#include "platform/core/ProgramLog.h"
#include "platform/qtview/PagePainter.h"
#include "platform/runtime/Dialogs.h"
#include "platform/runtime/Threads.h"

#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>

#include <algorithm>
#include <optional>
#include <string>

namespace qtview {
namespace {

constexpr const char* kCaption = "Print";

void tellFailure(const pages::PrintRequest& request, const std::string& reason) {
    core::writeLog("Report \"" + request.title + "\" not printed: " + reason);
    rt::message("The report could not be printed.\n" + reason, kCaption, rt::Icon::Exclamation);
}

// Points the printer at the chosen printer or file; what keeps it from printing, if anything.
std::optional<std::string> choosePrinter(QPrinter& printer, const pages::Printer& chosen) {
    // A file takes precedence over a printer's name. Whether it can be written shows only when the
    // painter begins.
    if (!chosen.file.empty()) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(QString::fromStdString(chosen.file));
        return std::nullopt;
    }
    const QString name =
        chosen.name.empty() ? QPrinterInfo::defaultPrinterName() : QString::fromStdString(chosen.name);
    if (name.isEmpty()) {
        return "No printer is set up.";
    }
    // Checked by name beforehand, so the user learns which printer is missing.
    if (!QPrinterInfo::availablePrinterNames().contains(name)) {
        return "The printer \"" + name.toStdString() + "\" is not available.";
    }
    printer.setOutputFormat(QPrinter::NativeFormat);
    printer.setPrinterName(name);
    return std::nullopt;
}

// A page wider than tall goes on the same paper as a tall one, turned.
void usePageSize(QPrinter& printer, const pages::Page& page) {
    // The paper is always given upright and turned by the orientation: a page of 11000 by 8500
    // becomes 8.5 by 11 inch paper in landscape.
    const bool landscape = page.size.width > page.size.height;
    const double shorter = std::min(page.size.width, page.size.height) / 1000.0;
    const double longer = std::max(page.size.width, page.size.height) / 1000.0;
    printer.setPageSize(QPageSize(QSizeF(shorter, longer), QPageSize::Inch));
    printer.setPageOrientation(landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
}

// Qt tells only that printing failed, so the wording follows the output format set by
// choosePrinter().
std::string refusal(const QPrinter& printer) {
    if (printer.outputFormat() == QPrinter::PdfFormat) {
        return "Cannot write " + printer.outputFileName().toStdString() + ".";
    }
    return "The printer \"" + printer.printerName().toStdString() + "\" did not take the job.";
}

// The page to print; nothing, once the user has been told, when it cannot be read.
std::optional<pages::Page> pageToPrint(const pages::PrintRequest& request, int number) {
    std::optional<pages::Page> page = request.pages->page(number);
    if (!page) {
        // Asked for right after the failed read. A reason is added only if there is one, as in
        // "Page 3 cannot be read. Permission denied."
        const std::error_code error = request.pages->error();
        tellFailure(request, "Page " + std::to_string(number) + " cannot be read." +
                                 (error ? " " + error.message() + "." : std::string()));
    }
    return page;
}

void runPrintJob(const pages::PrintRequest& request) {
    const std::vector<int> numbers = pages::printedNumbers(request);
    // Nothing to print is not a failure, so the user is not told anything.
    if (numbers.empty()) {
        return;
    }
    std::optional<pages::Page> page = pageToPrint(request, numbers.front());
    if (!page) {
        return;
    }
    QPrinter printer(QPrinter::HighResolution);
    if (const auto problem = choosePrinter(printer, request.printer)) {
        tellFailure(request, *problem);
        return;
    }
    printer.setDocName(QString::fromStdString(request.title));
    // A count of 0 or less prints one copy.
    printer.setCopyCount(std::max(request.printer.copies, 1));
    printer.setFullPage(true); // the pages' places are from the paper's corner
    // Set before begin(), which opens the first sheet with the layout in force at that moment.
    usePageSize(printer, *page);

    QPainter painter;
    if (!painter.begin(&printer)) {
        tellFailure(request, refusal(printer));
        return;
    }
    // The resolution is in dots per inch, so 600 gives 0.6 pixels per thousandth, and a full inch
    // of 1000 thousandths covers 600 pixels.
    const double pixelsPerThousandth = printer.resolution() / 1000.0;
    for (std::size_t i = 0; i < numbers.size(); ++i) {
        // The first page is already read and its sheet opened by begin(); only the later ones need
        // both steps.
        if (i > 0) {
            page = pageToPrint(request, numbers[i]);
            if (!page) {
                // pageToPrint() has already told the user. Ending the painter closes the document
                // with the pages drawn so far.
                painter.end();
                return;
            }
            // Comes before newPage(), since a changed size or orientation takes effect with the
            // next sheet.
            usePageSize(printer, *page);
            if (!printer.newPage()) {
                painter.end();
                tellFailure(request, refusal(printer));
                return;
            }
        }
        paintPage(painter, *page, pixelsPerThousandth);
    }
    // Some trouble shows only when the document is closed, so the result of end() and the
    // printer's state both count.
    if (!painter.end() || printer.printerState() == QPrinter::Error) {
        tellFailure(request, refusal(printer));
    }
}

} // namespace

rt::ThreadNumber startPrintJob(pages::PrintRequest request) {
    // The thread outlives this call, so it gets its own copy of the request; the one here is still
    // needed for the message below.
    const rt::ThreadNumber job = rt::start([request] { runPrintJob(request); });
    if (job == 0) {
        tellFailure(request, "No thread could be started for the print job.");
    }
    return job;
}

} // namespace qtview
