/*
 * Runs ReportPreview on a program thread of the test driver, works its window through control
 * names and reads the shown page back by decoding the value of ?PAGE. Print requests reach a view
 * wrapped around the driver's own, which records them for the test. The attached view and the
 * window-state folder are shared by the whole process, so each test that replaces one puts it
 * back. Answers to dialogs are queued before the press that opens them.
 */
#include "platform/framework/ReportPreview.h"
#include "platform/core/IniFile.h"
#include "platform/framework/WindowState.h"
#include "platform/pages/PagePreview.h"
#include "platform/pages/PrintRequest.h"
#include "platform/runtime/View.h"
#include "platform/runtime/testing/TestDriver.h"
#include "tests/support/TempDataFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <mutex>

namespace {

using namespace fw;

// The test driver's View that can print, as the renderer can.
class PrintingView final : public rt::View {
public:
    // Everything except print is passed on to the wrapped view, so the driver keeps seeing
    // windows, controls and dialogs as before.
    explicit PrintingView(std::shared_ptr<rt::View> inner) : inner_(std::move(inner)) {}
    void windowOpened(const rt::WindowState& w) override { inner_->windowOpened(w); }
    void windowChanged(const rt::WindowState& w, rt::WindowProperty p) override {
        inner_->windowChanged(w, p);
    }
    void controlChanged(const rt::WindowState& w, const rt::Control& c, rt::ControlProperty p) override {
        inner_->controlChanged(w, c, p);
    }
    void windowClosed(const rt::WindowState& w) override { inner_->windowClosed(w); }
    void showDialog(std::shared_ptr<rt::DialogCall> call) override { inner_->showDialog(std::move(call)); }
    void clipboardChanged(const std::string& text) override { inner_->clipboardChanged(text); }

    // Called for the program while the test reads from its own thread, hence the lock. Returning
    // true reports the request as taken.
    bool print(const PrintRequest& request) override {
        std::lock_guard lock(mutex_);
        printed_.push_back(request);
        return true;
    }
    // Returns a copy made under the lock, so the caller can walk it while further requests arrive.
    std::vector<PrintRequest> printed() const {
        std::lock_guard lock(mutex_);
        return printed_;
    }
    // The pages of each request, as the print job reads them.
    std::vector<std::vector<Page>> printedPages() const {
        std::vector<std::vector<Page>> printed;
        // The local list hides the method of the same name, so the call needs this->. It works on
        // a copy, and the lock is not held while the pages are fetched.
        for (const PrintRequest& request : this->printed()) {
            printed.emplace_back();
            // value() throws if the list lacks a requested page, which fails the test rather than
            // skipping the page.
            for (const int number : printedNumbers(request))
                printed.back().push_back(request.pages->page(number).value());
        }
        return printed;
    }

private:
    std::shared_ptr<rt::View> inner_;
    // Mutable so that the const readers can lock it.
    mutable std::mutex mutex_;
    std::vector<PrintRequest> printed_;
};

std::vector<Page> threePages() {
    std::vector<Page> pages;
    for (int n = 1; n <= 3; ++n) {
        Page page{n, {}, {}};
        // The tag is what the XML output writes, as <Line>Page 1</Line>; the item added below is
        // what the page draws.
        page.bands.push_back({BandKind::Detail, "", {}, {{"Line", "Page " + std::to_string(n)}}});
        page.bands[0].items.push_back(
            {PageItemKind::Text, {100, 100, 1000, 150}, "Page " + std::to_string(n)});
        pages.push_back(page);
    }
    return pages;
}

class ReportPreviewWindow : public testing::Test {
protected:
    void SetUp() override {
        // Attaching nothing hands back the view the driver had put in place. It is wrapped and
        // attached again before the start, so the preview finds a view that can print.
        driverView = rt::attachView(nullptr);
        printer = std::make_shared<PrintingView>(driverView);
        rt::attachView(printer);
        // This order is the order of the rows in the output selector: Text first, XML second.
        outputs.push_back(textOutput());
        outputs.push_back(xmlOutput("Root"));
        thread = driver.start(
            [this] { ReportPreview(std::make_shared<PageList>(threePages()), outputs, "Three Pages"); });
        preview = driver.window("Report Preview");
    }
    // Runs before the fixture's members are destroyed, so the driver has its own view back by
    // then.
    void TearDown() override { rt::attachView(driverView); }

    // Gives 0 when the value does not decode, a number none of the three pages has.
    int shownPage() const {
        const auto picture = decodePreview(preview.value("?PAGE"));
        return picture ? picture->page.number : 0;
    }

    testing_support::TempDataFolder folder;
    std::vector<std::unique_ptr<ReportOutput>> outputs;
    std::shared_ptr<rt::View> driverView;
    std::shared_ptr<PrintingView> printer;
    rt::ThreadNumber thread = 0;
    // Declared after outputs and the views, so it is destroyed before them.
    rt::TestDriver driver;
    rt::DriverWindow preview;
};

TEST_F(ReportPreviewWindow, PagesThroughFirstPriorNextLastAndByNumber) {
    EXPECT_EQ(shownPage(), 1);
    EXPECT_FALSE(preview.enabled("?PRIOR"));
    EXPECT_EQ(preview.text("?PAGECOUNT"), "of 3");
    preview.press("?NEXT");
    EXPECT_EQ(shownPage(), 2);
    EXPECT_EQ(preview.value("?PAGENUMBER"), "2");
    preview.press("?LAST");
    EXPECT_EQ(shownPage(), 3);
    EXPECT_FALSE(preview.enabled("?NEXT"));
    preview.press("?PRIOR");
    EXPECT_EQ(shownPage(), 2);
    preview.press("?FIRST");
    EXPECT_EQ(shownPage(), 1);
    // A number past the end goes to the last page instead of being refused.
    preview.type("?PAGENUMBER", "9");
    EXPECT_EQ(shownPage(), 3);
    preview.press("?EXIT");
    EXPECT_TRUE(driver.waitEnded(thread));
}

TEST_F(ReportPreviewWindow, ZoomTravelsWithThePage) {
    preview.choose("?ZOOM", "200%");
    EXPECT_EQ(decodePreview(preview.value("?PAGE"))->zoom, 200);
    // Fitting the page's width travels as a zoom of 0, not as a percentage.
    preview.choose("?ZOOM", "Page Width");
    EXPECT_EQ(decodePreview(preview.value("?PAGE"))->zoom, 0);
}

TEST_F(ReportPreviewWindow, SaveAsWritesTheChosenOutputToTheChosenFile) {
    const auto file = folder.file("saved.xml").string();
    preview.press("?SAVEAS");
    auto selector = driver.window("Select an Output");
    EXPECT_EQ(selector.rows("?OUTPUTS"), (rt::Rows{{"Text"}, {"XML"}}));
    selector.chooseRow("?OUTPUTS", 2);
    // The file dialog opens during the press of ?OK, so its answer must already be waiting.
    driver.answerNext(rt::FileAnswer{{file}});
    selector.press("?OK");
    const auto asked = std::get<rt::FileRequest>(driver.dialogs().back());
    EXPECT_EQ(asked.kind, rt::FileDialogKind::Save);
    EXPECT_EQ(asked.filters[0].patterns, "*.xml");
    // The preview still shows page 1; finding page 3 proves that the output covers more than the
    // page on view.
    EXPECT_NE(folder.read("saved.xml").find("<Line>Page 3</Line>"), std::string::npos);
}

TEST_F(ReportPreviewWindow, SaveAsToAFolderThatCannotHoldTheFileSaysSoAndWritesNothing) {
    const auto file = folder.file("missing/saved.txt").string();
    preview.press("?SAVEAS");
    auto selector = driver.window("Select an Output");
    // Two dialogs follow the press: the file dialog, then the message about the failure. The
    // answers are queued in that order.
    driver.answerNext(rt::FileAnswer{{file}});
    driver.answerNext(rt::Button::Ok);
    selector.press("?OK");
    const auto message = std::get<rt::MessageRequest>(driver.dialogs().back());
    EXPECT_EQ(message.text, "Cannot create " + file + ".\nNo such file or directory");
    // An empty folder shows that neither the file nor the "missing" folder was created.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()), {}), 0);
}

TEST_F(ReportPreviewWindow, PrintsEveryPageOrTheChosenOnesOnThePrinterChosen) {
    // Each print asks for the printer first and the pages second, so the answers go in as pairs.
    driver.answerNext(rt::PrinterAnswer{pages::Printer{"Office", 2}});
    driver.answerNext(rt::TextAnswer{"1-3"});
    preview.press("?PRINT");
    driver.answerNext(rt::PrinterAnswer{pages::Printer{"Office", 1}});
    driver.answerNext(rt::TextAnswer{"3,1"});
    preview.press("?PRINT");
    const auto printed = printer->printed();
    ASSERT_EQ(printed.size(), 2u);
    EXPECT_EQ(printed[0].printer, (pages::Printer{"Office", 2}));
    EXPECT_EQ(printed[0].title, "Three Pages");
    const auto printedPages = printer->printedPages();
    EXPECT_EQ(printedPages[0], threePages());
    ASSERT_EQ(printedPages[1].size(), 2u);
    // "3,1" comes out as 1 then 3: pages print in ascending order, not in the order typed.
    EXPECT_EQ(printedPages[1][0].number, 1);
    EXPECT_EQ(printedPages[1][1].number, 3);
}

TEST_F(ReportPreviewWindow, PrintIsLeftAloneWhenThePrinterOrThePagesAreCancelledOrWrong) {
    // An empty answer is a cancel. No pages answer is queued here, because cancelling the printer
    // ends the print before that question.
    driver.answerNext(rt::PrinterAnswer{});
    preview.press("?PRINT");
    driver.answerNext(rt::PrinterAnswer{pages::Printer{"Office", 1}});
    driver.answerNext(rt::TextAnswer{});
    preview.press("?PRINT");
    driver.answerNext(rt::PrinterAnswer{pages::Printer{"Office", 1}});
    // Page 4 is past the last of three, so a message follows and needs the Ok queued next.
    driver.answerNext(rt::TextAnswer{"4"});
    driver.answerNext(rt::Button::Ok);
    preview.press("?PRINT");
    EXPECT_TRUE(printer->printed().empty());
    const auto refusal = std::get<rt::MessageRequest>(driver.dialogs().back());
    EXPECT_EQ(refusal.text, "Please give pages between 1 and 3, such as 1-3,5.");
}

TEST(ReportPreviewOfNoPages, ShowsAndPrintsOneEmptyPage) {
    const std::vector<std::unique_ptr<ReportOutput>> noOutputs;
    const auto none = std::make_shared<PageList>(std::vector<Page>{});
    rt::TestDriver driver;
    const auto driverView = rt::attachView(nullptr);
    const auto printer = std::make_shared<PrintingView>(driverView);
    rt::attachView(printer);
    const auto thread = driver.start([&] { ReportPreview(none, noOutputs, "Nothing"); });
    auto preview = driver.window("Report Preview");
    EXPECT_EQ(preview.text("?PAGECOUNT"), "of 1");
    // The empty list is shown as a single default Page, and that same page is what printing "1"
    // delivers.
    EXPECT_EQ(decodePreview(preview.value("?PAGE"))->page, Page{});
    EXPECT_FALSE(preview.enabled("?NEXT"));
    driver.answerNext(rt::PrinterAnswer{pages::Printer{"Office", 1}});
    driver.answerNext(rt::TextAnswer{"1"});
    preview.press("?PRINT");
    preview.press("?EXIT");
    // The program's lambda refers to locals of this test, so its thread has to end before they go.
    EXPECT_TRUE(driver.waitEnded(thread));
    // Done before the ASSERT below, which would leave the test early on failure with the printing
    // view still attached.
    rt::attachView(driverView);
    ASSERT_EQ(printer->printed().size(), 1u);
    EXPECT_EQ(printer->printedPages()[0], std::vector<Page>{Page{}});
}

// The window-state file is the program's; each preview here is a new one, as each report run opens its own.
class ReportPreviewState : public testing::Test {
protected:
    ReportPreviewState() { setWindowStateFolder(stateFolder.path()); }
    // The body runs before stateFolder is destroyed, so the program stops using the folder while
    // it still exists.
    ~ReportPreviewState() override { setWindowStateFolder({}); }

    // Overwrites the thread number, so a preview must be left through exit() before the next one
    // opens if its end is to be waited for.
    rt::DriverWindow openPreview() {
        thread = driver.start(
            [this] { ReportPreview(std::make_shared<PageList>(threePages()), outputs, "Three Pages"); });
        return driver.window("Report Preview");
    }
    void exit(rt::DriverWindow& preview) {
        preview.press("?EXIT");
        // Waiting for the thread lets the closing preview finish before the test reads the file or
        // opens another. A failed ASSERT returns from this helper only, not from the test.
        ASSERT_TRUE(driver.waitEnded(thread));
    }

    testing_support::TempDataFolder stateFolder;
    std::vector<std::unique_ptr<ReportOutput>> outputs;
    rt::ThreadNumber thread = 0;
    rt::TestDriver driver;
};

TEST_F(ReportPreviewState, ReopensWhereAndAsItWasLeft) {
    auto first = openPreview();
    first.choose("?ZOOM", "150%");
    rt::Event moved;
    moved.number = rt::event::Sized;
    // One Sized event carries both the new place and the new size: left 60, top 40, width 500,
    // height 380.
    moved.position = rt::Rect{60, 40, 500, 380};
    first.send(moved);
    exit(first);

    const core::IniFile ini(stateFolder.file("dalmowin.ini"));
    // The file and the control's value hold the bare number, while the list is chosen from by its
    // text, "150%".
    EXPECT_EQ(ini.read("ReportPreview", "Zoom"), "150");
    EXPECT_EQ(ini.read("ReportPreview", "Width"), "500");
    auto again = openPreview();
    EXPECT_EQ(again.state().position, (rt::Rect{60, 40, 500, 380}));
    EXPECT_EQ(again.value("?ZOOM"), "150");
    EXPECT_EQ(decodePreview(again.value("?PAGE"))->zoom, 150);
    again.choose("?ZOOM", "Page Width");
    exit(again);
    // Page width has to survive reopening too, though its zoom of 0 is no percentage.
    EXPECT_EQ(decodePreview(openPreview().value("?PAGE"))->zoom, 0);
}

TEST_F(ReportPreviewState, AZoomTheListDoesNotOfferLeavesTheFirstZoom) {
    core::IniFile ini(stateFolder.file("dalmowin.ini"));
    // 37 is a number the list lacks, and "wide" is no number at all; both must fall back to 100.
    for (const char* zoom : {"37", "", "wide"}) {
        ini.write("ReportPreview", "Zoom", zoom);
        auto preview = openPreview();
        EXPECT_EQ(preview.value("?ZOOM"), "100") << zoom;
        EXPECT_EQ(decodePreview(preview.value("?PAGE"))->zoom, 100) << zoom;
        // The preview has to be gone before the next round writes its zoom, since a preview that
        // is left stores its own.
        exit(preview);
    }
}

} // namespace
