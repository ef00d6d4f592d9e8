/*
 * Runs the preview window: one object holds the window, the page source and the current page
 * number, and an event loop turns button, spin and list events into calls on it. Page moves and
 * zoom changes end in show(), which clamps the page number, redraws the page and enables the
 * buttons to match. Printing and saving read the page source directly, so the page and zoom on
 * screen do not affect them. The saved place and zoom are restored when the window opens and
 * written back once the loop has ended.
 */
#include "platform/framework/ReportPreview.h"

#include "platform/framework/PreviewPageRange.h"
#include "platform/framework/ReportOutputSelector.h"
#include "platform/framework/WindowState.h"
#include "platform/pages/PagePreview.h"
#include "platform/runtime/View.h"
#include "platform/runtime/Window.h"

#include <algorithm>
#include <cstdlib>

namespace fw {

namespace {

constexpr std::string_view kFirst = "?FIRST";
constexpr std::string_view kPrior = "?PRIOR";
constexpr std::string_view kNext = "?NEXT";
constexpr std::string_view kLast = "?LAST";
constexpr std::string_view kPageNumber = "?PAGENUMBER";
constexpr std::string_view kPageCount = "?PAGECOUNT";
constexpr std::string_view kZoom = "?ZOOM";
constexpr std::string_view kPrint = "?PRINT";
constexpr std::string_view kSaveAs = "?SAVEAS";
constexpr std::string_view kExit = "?EXIT";
constexpr std::string_view kPage = "?PAGE";

constexpr const char* kProcedure = "ReportPreview";
// Beside the place and size, the preview keeps its zoom in its section of the window-state file.
constexpr const char* kZoomKey = "Zoom";
constexpr const char* kSaveAsCaption = "Save As...";
constexpr const char* kPrintCaption = "Print";

// Serves both as the content of the zoom list and as the test for a saved zoom, so a value removed
// here is also no longer restored. The value is a percentage, except 0, which stands for the page
// width.
std::vector<rt::Choice> zoomChoices() {
    return {{"Page Width", "0"}, {"50%", "50"},   {"75%", "75"},
            {"100%", "100"},     {"150%", "150"}, {"200%", "200"}};
}

rt::WindowSpec windowSpec() {
    return {.procedure = kProcedure,
            .caption = "Report Preview",
            .flags = {.resizable = true},
            .controls = {
                rt::button(std::string(kFirst), "&First"),
                rt::button(std::string(kPrior), "&Prior"),
                rt::button(std::string(kNext), "&Next"),
                rt::button(std::string(kLast), "&Last"),
                rt::spin(std::string(kPageNumber), "@n5"),
                rt::label(std::string(kPageCount), ""),
                rt::dropList(std::string(kZoom), zoomChoices()).value("100"),
                rt::button(std::string(kPrint), "&Print..."),
                rt::button(std::string(kSaveAs), "Save &As..."),
                rt::button(std::string(kExit), "E&xit"),
                rt::region(std::string(kPage)),
            }};
}

class Preview {
public:
    Preview(std::shared_ptr<const PageSource> pages,
            const std::vector<std::unique_ptr<ReportOutput>>& outputs, const std::string& title)
        : pages_(std::move(pages)), outputs_(outputs), title_(title), window_(windowSpec()) {
        const int count = shownCount();
        // A report with no pages counts as one here, which gives the range 1 to 1 and the label
        // "of 1".
        window_.setRange(kPageNumber, 1, count);
        window_.setText(kPageCount, "of " + std::to_string(count));
        // Needs the window built with its first zoom of 100, because show() reads the zoom from
        // the control.
        show(1);
    }

    void run() {
        while (const auto event = window_.accept()) {
            // Page 1 is already shown at the first zoom by now; restoring redraws it only when a
            // usable zoom was saved.
            if (event->is(rt::event::OpenWindow))
                restoreState();
            // Both kinds of event reach the page and zoom controls. Print and Save As test again
            // for Accepted below, so a mere selection event cannot open their dialogs.
            if (event->number != rt::event::Accepted && event->number != rt::event::NewSelection)
                continue;
            // The branches may ask for a page out of range, such as 0 from Prior on page 1,
            // because show() clamps it. Typed text that is no number reads as 0 and so leads to
            // page 1.
            const std::string& control = event->useName;
            if (control == kFirst)
                show(1);
            else if (control == kPrior)
                show(current_ - 1);
            else if (control == kNext)
                show(current_ + 1);
            else if (control == kLast)
                show(shownCount());
            else if (control == kPageNumber)
                show(std::atoi(window_.value(kPageNumber).c_str()));
            else if (control == kZoom)
                show(current_);
            else if (control == kPrint && event->number == rt::event::Accepted)
                print();
            else if (control == kSaveAs && event->number == rt::event::Accepted)
                saveAs();
            else if (control == kExit)
                window_.close();
        }
        // Reached however the loop ends, by Exit or by closing the window, so the place and zoom
        // are read from the window after its last event.
        saveState();
    }

private:
    // A zoom the list does not offer (an edited file) leaves the preview at its first zoom.
    void restoreState() {
        // The place is restored on its own, so an unusable zoom does not cost the user the saved
        // position.
        if (const auto position = restoreWindowPosition(kProcedure))
            window_.setPosition(*position);
        const auto file = windowStateFile();
        const std::string zoom = file ? file->read(kProcedure, kZoomKey) : std::string();
        const auto choices = zoomChoices();
        if (std::none_of(choices.begin(), choices.end(),
                         [&](const rt::Choice& c) { return c.value == zoom; }))
            return;
        window_.setValue(kZoom, zoom);
        // The zoom must be set in the control first, since show() takes it from there. The current
        // page is kept.
        show(current_);
    }

    void saveState() {
        saveWindowPosition(kProcedure, window_.position());
        if (const auto file = windowStateFile())
            file->write(kProcedure, kZoomKey, window_.value(kZoom));
    }

    // At least 1, so that the clamp in show() has a valid range and an empty report still has a
    // page to stand on.
    int shownCount() const { return std::max(pages_->pageCount(), 1); }
    // A page that cannot be read shows empty, as does the one page of a report with none.
    Page shownPage(int number) const { return pages_->page(number).value_or(Page{number, {}, {}}); }

    void show(int number) {
        const int count = shownCount();
        // With 12 pages, a request for 0 gives page 1 and one for 99 gives page 12.
        current_ = std::clamp(number, 1, count);
        // Writes the clamped number back, so the spin control never keeps an out-of-range entry.
        window_.setValue(kPageNumber, std::to_string(current_));
        // The picture is encoded anew for each call, from the page source and the zoom now in the
        // list; this is why a zoom change just shows the current page again.
        window_.setValue(kPage, encodePreview(shownPage(current_), std::atoi(window_.value(kZoom).c_str())));
        // On page 1 of 5 First and Prior are off, on page 5 Next and Last; a single page turns all
        // four off.
        window_.setEnabled(kFirst, current_ > 1);
        window_.setEnabled(kPrior, current_ > 1);
        window_.setEnabled(kNext, current_ < count);
        window_.setEnabled(kLast, current_ < count);
    }

    // Asks for the printer first and the pages second; leaving either dialog ends the job without
    // a message.
    void print() {
        const auto printer = rt::choosePrinter({.title = kPrintCaption});
        if (!printer)
            return;
        const int count = shownCount();
        // The whole report is offered as the answer, such as "1-12" for twelve pages.
        const auto answer = rt::askText({.caption = kPrintCaption,
                                         .prompt = "Pages to print:",
                                         .text = count == 1 ? "1" : "1-" + std::to_string(count)});
        if (!answer)
            return;
        // An answer that does not parse ends the print after the message; the user starts again
        // from the Print button.
        const auto chosen = parsePageRange(*answer, count);
        if (!chosen) {
            rt::message("Please give pages between 1 and " + std::to_string(count) + ", such as 1-3,5.",
                        kPrintCaption, rt::Icon::Exclamation);
            return;
        }
        // A report with no pages prints the one empty page it shows.
        const auto printed =
            pages_->pageCount() > 0 ? pages_ : std::make_shared<PageList>(std::vector{Page{}});
        // For an empty report the range was parsed against a count of 1, which matches the single
        // page of the substitute list.
        if (!rt::printPages({*printer, title_, printed, *chosen}))
            rt::message("The report cannot be printed here.", kPrintCaption, rt::Icon::Exclamation);
    }

    void saveAs() {
        const auto chosen = ReportOutputSelector(outputs_);
        if (!chosen)
            return;
        // The selector returns an index into this same list, so it can be used without another
        // range check.
        const ReportOutput& output = *outputs_[*chosen];
        const auto file = rt::saveFile(
            {.kind = rt::FileDialogKind::Save, .title = kSaveAsCaption, .filters = {output.filter()}});
        if (!file || file->empty())
            return;
        // Writes from the whole page source, not just the page on screen. An error that tests true
        // is shown with the file name, and the preview stays open.
        if (const auto error = output.write(*pages_, *file))
            rt::message("Cannot create " + *file + ".\n" + error.message(), kSaveAsCaption,
                        rt::Icon::Exclamation);
    }

    std::shared_ptr<const PageSource> pages_;
    // Only a reference: the caller's list must live as long as this object, which it does because
    // ReportPreview() returns only after run().
    const std::vector<std::unique_ptr<ReportOutput>>& outputs_;
    std::string title_;
    rt::Window window_;
    // Counts from 1 and is changed only in show(), which keeps it within the shown page count.
    int current_ = 1;
};

} // namespace

void ReportPreview(std::shared_ptr<const PageSource> pages,
                   const std::vector<std::unique_ptr<ReportOutput>>& outputs, const std::string& title) {
    Preview(std::move(pages), outputs, title).run();
}

} // namespace fw
