// Printing a report's pages: the chosen pages, and only those, reach the output under the report's
// title; a printer that cannot take the job says so to the user and in the program log.
#include "platform/pages/PrintRequest.h"
#include "platform/runtime/View.h"

#include "tests/platform/framework/ReportTools.h"
#include "tests/platform/qtview/QtViewFixture.h"
#include "tests/support/CapturedLog.h"
#include "tests/support/TempDataFolder.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

#include <gmock/gmock.h>

#include <ostream>

#include <filesystem>

namespace qtview_test {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

// Pages numbered from 1, each marked with its number.
std::shared_ptr<const pages::PageSource> markedPages(std::initializer_list<int> numbers) {
    std::vector<pages::Page> marked;
    for (const int number : numbers) {
        // The number is set apart from the position in the list, and the print request picks pages
        // by such numbers.
        pages::Page page{.number = number};
        page.bands.push_back({.items = {{.kind = pages::PageItemKind::Text,
                                         .box = {1000, 1000, 0, 0},
                                         .text = "Marker of page " + std::to_string(number)}}});
        marked.push_back(std::move(page));
    }
    return std::make_shared<pages::PageList>(std::move(marked));
}

class PrintTest : public QtViewFixture {
protected:
    // The message box shown, once it shows.
    QMessageBox* messageBox() {
        // Stays null if no box shows before waitUntil() times out, so callers check the result.
        QMessageBox* found = nullptr;
        waitUntil([&] {
            for (QWidget* widget : QApplication::topLevelWidgets()) {
                // The cast gives null for top-level widgets of another kind, which are passed
                // over.
                auto* box = qobject_cast<QMessageBox*>(widget);
                if (box && box->isVisible()) {
                    found = box;
                    return true;
                }
            }
            return false;
        });
        return found;
    }

    testing_support::TempDataFolder folder;
    testing_support::CapturedLog log;
};

TEST_F(PrintTest, TheChosenPagesAndOnlyThoseArePrintedUnderTheReportsTitle) {
    const std::filesystem::path file = folder.file("printed.pdf");
    // The preview hands over the report's pages and the ones the user chose: the second and the fourth of
    // four.
    ASSERT_TRUE(rt::printPages({.printer = {.file = file.string()},
                                .title = "Alarm Log",
                                .pages = markedPages({1, 2, 3, 4}),
                                .numbers = {2, 4}}))
        << "the attached Qt view prints";
    // Lets the threads and the view finish before the file is read.
    settle();

    const ToolResult info = runTool("pdfinfo " + quoted(file.string()));
    ASSERT_EQ(info.exitCode, 0) << info.output;
    // The spaces are part of the match: pdfinfo pads its labels to a fixed column.
    EXPECT_THAT(info.output, HasSubstr("Pages:           2"));
    EXPECT_THAT(info.output, HasSubstr("Title:           Alarm Log"));
    // PDF points are 72 to the inch, so 8.5 by 11 inches come to 612 by 792.
    EXPECT_THAT(info.output, HasSubstr("612 x 792 pts")) << "the pages' own size, letter";
    // The closing "-" sends the text to standard output, where runTool() picks it up, instead of
    // to a file.
    const ToolResult text = runTool("pdftotext -layout " + quoted(file.string()) + " -");
    ASSERT_EQ(text.exitCode, 0) << text.output;
    EXPECT_THAT(text.output, HasSubstr("Marker of page 2"));
    EXPECT_THAT(text.output, HasSubstr("Marker of page 4"));
    // Two pages in the file would not show which two they are; the missing markers rule out the
    // first and third.
    EXPECT_THAT(text.output, Not(HasSubstr("Marker of page 1")));
    EXPECT_THAT(text.output, Not(HasSubstr("Marker of page 3")));
    EXPECT_FALSE(log.contains("not printed"));
}

// Pages of which the first cannot be read, as from a page file whose disk failed.
class UnreadablePages final : public pages::PageSource {
public:
    // Claims two pages though page() yields none, so the failure comes from reading a page and not
    // from an empty report.
    int pageCount() const override { return 2; }
    std::optional<pages::Page> page(int) const override { return std::nullopt; }
    // The text of this error is the "Input/output error" that the UnreadablePage case looks for in
    // the message.
    std::error_code error() const override { return std::make_error_code(std::errc::io_error); }
};

// One way for a print job to fail: the printer to use, and the words the message must contain. A
// file is given relative to the test's temporary folder, and `unreadable` swaps the good page for
// a source that fails.
struct Failure {
    const char* name;
    pages::Printer printer;
    const char* reason;
    bool unreadable = false;
};

// GoogleTest finds this by its name and argument type and prints the case's name in place of the
// struct's bytes.
void PrintTo(const Failure& param, std::ostream* out) {
    *out << param.name;
}

class PrintFailureTest : public PrintTest, public ::testing::WithParamInterface<Failure> {};

TEST_P(PrintFailureTest, IsToldInAMessageBoxAndTheLog) {
    pages::Printer printer = GetParam().printer;
    // Only a file is moved into the temporary folder. A case with a printer name keeps its empty
    // file, since joining that to the folder would turn it into a print to a file.
    if (!printer.file.empty()) {
        printer.file = folder.file(printer.file).string();
    }
    const std::shared_ptr<const pages::PageSource> pages =
        GetParam().unreadable ? std::make_shared<UnreadablePages>() : markedPages({1});
    // print() must return while the box is still open: the test finds the box and presses OK from
    // this same thread.
    view->print({.printer = printer, .title = "Alarm Log", .pages = pages});
    QMessageBox* box = messageBox();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->windowTitle(), "Print");
    EXPECT_EQ(box->icon(), QMessageBox::Warning);
    EXPECT_THAT(box->text().toStdString(), HasSubstr("The report could not be printed."));
    EXPECT_THAT(box->text().toStdString(), HasSubstr(GetParam().reason));
    EXPECT_TRUE(log.contains("Report \"Alarm Log\" not printed: ")) << testing::PrintToString(log.lines());
    box->button(QMessageBox::Ok)->click();
    settle();
    // Holds for each case, also for the one that had a writable file: a failed job leaves no
    // partial output behind.
    EXPECT_TRUE(std::filesystem::is_empty(folder.path()));
}

// The last argument names each test after its case, so the names must be unique and made of
// letters and digits only. "missing/printed.pdf" fails because nothing creates the folder
// "missing".
INSTANTIATE_TEST_SUITE_P(
    Printers, PrintFailureTest,
    ::testing::Values(
        Failure{"UnknownPrinter", {.name = "No Such Printer"}, "\"No Such Printer\" is not available"},
        Failure{"FileInAMissingFolder", {.file = "missing/printed.pdf"}, "Cannot write"},
        Failure{
            "UnreadablePage", {.file = "printed.pdf"}, "Page 1 cannot be read. Input/output error.", true}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace qtview_test
