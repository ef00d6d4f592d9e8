// The report preview's page control shows the page it holds, laid out as the PDF lays it out.
#include "platform/framework/ReportPreview.h"
#include "platform/framework/ReportOutput.h"
#include "platform/pages/FontMetrics.h"
#include "platform/qtview/RegionView.h"

#include "tests/platform/qtview/QtViewFixture.h"

#include <QApplication>
#include <QComboBox>
#include <QImage>
#include <QPushButton>
#include <QScrollArea>
#include <QTest>

#include <gmock/gmock.h>

#include <memory>
#include <optional>
#include <vector>

namespace qtview_test {
namespace {

// Opens the report preview on a made-up two-page report and checks the pixels it draws. The
// fixture runs the preview as a procedure, then keeps its page region and zoom box. Tests grab the
// page as an image and turn report coordinates into pixels with the region's own sheet and scale,
// so the expected places follow the current zoom. After choosing a zoom or paging, the view has to
// settle before the image or the sheet is read.
const fw::ReportFont kTitleFont{"Arial", 14, true};
const fw::ReportFont kBodyFont{"Times New Roman", 10};

fw::PageItem text(std::string words, fw::ReportRect box, fw::ReportFont font,
                  fw::ReportAlign align = fw::ReportAlign::Left) {
    return {
        .kind = fw::PageItemKind::Text, .box = box, .text = std::move(words), .font = font, .align = align};
}

// One page with texts in each alignment, a shaded box and a line; a second page with only its number.
std::vector<fw::Page> reportPages() {
    // The three texts share a box 6000 wide, so only their alignment and their own width decide
    // where they start. Their height of 0 is no limit to rely on; the tests take the line height
    // from the font.
    fw::Page first{.number = 1};
    first.bands.push_back(
        {.kind = fw::BandKind::Detail,
         .name = "Detail",
         .items = {
             text("Wide Alarm Log Title", {1000, 1000, 6000, 0}, kTitleFont),
             text("Centred line of the log", {1000, 2000, 6000, 0}, kBodyFont, fw::ReportAlign::Centre),
             text("Right 12:30", {1000, 3000, 6000, 0}, kBodyFont, fw::ReportAlign::Right),
             {.kind = fw::PageItemKind::Box, .box = {1000, 4000, 2000, 1000}, .shade = 2},
             {.kind = fw::PageItemKind::Line, .box = {1000, 6000, 6000, 0}, .lineWidth = 20},
         }});
    fw::Page second{.number = 2};
    // Stands at the height of the first page's title but starts at 4000 instead of 1000, which
    // lets the paging test tell the two apart.
    second.bands.push_back({.items = {text("Page 2", {4000, 1000, 0, 0}, kBodyFont)}});
    return {first, second};
}

// Columns of the page holding ink (dark pixels) in a band of its rows: the first and the last, if any.
std::optional<std::pair<int, int>> inkColumns(const QImage& image, const QRectF& sheet, int top, int bottom) {
    std::optional<std::pair<int, int>> ink;
    // Cut to the image, because pixel() may not be asked for a place outside it.
    const QRect page = sheet.toRect().intersected(image.rect());
    for (int y = std::max(top, page.top()); y < std::min(bottom, page.bottom()); ++y) {
        for (int x = page.left(); x <= page.right(); ++x) {
            if (qGray(image.pixel(x, y)) < 128) {
                // The first dark pixel sets both ends and later ones widen them: dark columns 12,
                // 9 and 40 give 9 and 40.
                ink = ink ? std::make_pair(std::min(ink->first, x), std::max(ink->second, x))
                          : std::make_pair(x, x);
            }
        }
    }
    return ink;
}

class ReportPreviewTest : public QtViewFixture {
protected:
    void SetUp() override {
        start([this] {
            fw::ReportPreview(std::make_shared<fw::PageList>(reportPages()), noOutputs, "Alarm Log");
        });
        QWidget* preview = window("ReportPreview");
        ASSERT_NE(preview, nullptr);
        auto* area = control<QScrollArea>(preview, "?PAGE");
        // Looked up as a scroll area, then cast to the class that offers sheet() and the scale;
        // the cast gives null for any other scroll area.
        region = dynamic_cast<qtview::RegionWidget*>(area);
        ASSERT_NE(region, nullptr);
        zoom = control<QComboBox>(preview, "?ZOOM");
        ASSERT_NE(zoom, nullptr);
    }

    void chooseZoom(const QString& shown) {
        // findText() gives -1 for an entry the box does not have.
        const int index = zoom->findText(shown);
        ASSERT_GE(index, 0) << shown.toStdString();
        zoom->setCurrentIndex(index);
        // Qt sends activated() only when a user picks an entry, not from setCurrentIndex(), so the
        // test sends it itself.
        emit zoom->activated(index);
        settle();
    }

    QImage drawnPage() const {
        // Grabs the child widget that draws the page, not the scroll area around it; without such
        // a child the image is null, which the tests check for.
        auto* page = region->findChild<QWidget*>(QStringLiteral("page"));
        return page ? page->grab().toImage() : QImage();
    }

    // A place on the page, in pixels of the drawn page.
    double across(int thousandths) const {
        // At 0.1 pixels per thousandth, for example, 1000 lies 100 pixels right of the sheet's
        // left edge.
        return region->sheet().left() + thousandths * region->pixelsPerThousandth();
    }
    double down(int thousandths) const {
        return region->sheet().top() + thousandths * region->pixelsPerThousandth();
    }

    const std::vector<std::unique_ptr<fw::ReportOutput>> noOutputs{};
    qtview::RegionWidget* region = nullptr;
    QComboBox* zoom = nullptr;
};

TEST_F(ReportPreviewTest, TextsStartAndEndWhereTheStandardFontWidthsPutThem) {
    const QImage image = drawnPage();
    ASSERT_FALSE(image.isNull());
    // With a ratio of 1 a pixel of the image is a pixel of the widget, so across() and down() can
    // index the image directly.
    ASSERT_EQ(image.devicePixelRatio(), 1.0);
    // One pixel each way for antialiasing, and a glyph's own side bearing inside its advance.
    const double slack = 1.5 + 60 * region->pixelsPerThousandth();
    const std::vector<fw::Page> pages = reportPages();
    for (const fw::PageItem& item : pages.front().bands.front().items) {
        if (item.kind != fw::PageItemKind::Text) {
            continue;
        }
        const int width = fw::textWidth(item.font, item.text);
        // In the box from 1000 with width 6000, a text 2000 wide starts at 1000 when left aligned,
        // at 1000 + (6000 - 2000) / 2 = 3000 when centred, and at 1000 + 6000 - 2000 = 5000 when
        // right aligned.
        const int start = item.align == fw::ReportAlign::Left     ? item.box.x
                          : item.align == fw::ReportAlign::Centre ? item.box.x + (item.box.width - width) / 2
                                                                  : item.box.x + item.box.width - width;
        // Searches only the rows of this one line of text, so ink of the other items does not
        // count.
        const auto ink = inkColumns(image, region->sheet(), static_cast<int>(down(item.box.y)),
                                    static_cast<int>(down(item.box.y + fw::lineHeight(item.font))));
        ASSERT_TRUE(ink) << item.text;
        EXPECT_NEAR(ink->first, across(start), slack) << item.text;
        EXPECT_NEAR(ink->second, across(start + width), slack) << item.text;
    }
}

TEST_F(ReportPreviewTest, BoxesAreShadedAndLinesDrawnInTheirPlaces) {
    const QImage image = drawnPage();
    ASSERT_FALSE(image.isNull());
    // The middle of the box, which spans 1000 to 3000 across and 4000 to 5000 down, well away from
    // its edges.
    const QPoint insideBox(static_cast<int>(across(2000)), static_cast<int>(down(4500)));
    // Three quarters of 255 is 191.25; the 3 allows for rounding.
    EXPECT_NEAR(qGray(image.pixel(insideBox)), 191, 3) << "the second shade is three quarters white";
    const QPoint onLine(static_cast<int>(across(4000)), static_cast<int>(down(6000)));
    EXPECT_LT(qGray(image.pixel(onLine)), 128);
    // 100 below a line only 20 thick, so the paper must be plain white here.
    const QPoint belowLine(static_cast<int>(across(4000)), static_cast<int>(down(6100)));
    EXPECT_EQ(qGray(image.pixel(belowLine)), 255);
}

TEST_F(ReportPreviewTest, ZoomIsAShareOfTheRealSizeOrThePageFitsTheWidth) {
    const double inch = region->logicalDpiX();
    EXPECT_NEAR(region->sheet().width(), 8.5 * inch, 1) << "shown at 100% first";
    chooseZoom("200%");
    // Twice the 8.5 by 11 inches of the sheet, with one pixel for rounding.
    EXPECT_NEAR(region->sheet().width(), 17 * inch, 1);
    EXPECT_NEAR(region->sheet().height(), 22 * inch, 1);

    chooseZoom("Page Width");
    // Taken before the region is widened, so the last check below still measures against the old
    // width.
    const int room = region->viewport()->width();
    EXPECT_LE(region->sheet().right(), room);
    EXPECT_GT(region->sheet().width(), room * 0.8);
    region->resize(region->width() + 200, region->height());
    // Lets the resize and what it posts reach the widgets before the sheet is measured.
    QApplication::processEvents();
    // Of the 200 pixels added, 150 are asked for on top of the earlier lower bound.
    EXPECT_GT(region->sheet().width(), room * 0.8 + 150) << "a wider region shows a wider page";
}

TEST_F(ReportPreviewTest, PagingDrawsTheNextPageInPlaceOfTheFirst) {
    // The button belongs to the preview window, not to the page region, so the search starts from
    // the window.
    QTest::mouseClick(control<QPushButton>(region->window(), "?NEXT"), Qt::LeftButton);
    settle();
    const QImage image = drawnPage();
    const int titleTop = static_cast<int>(down(1000));
    const int titleBottom = static_cast<int>(down(1000 + fw::lineHeight(kTitleFont)));
    const auto ink = inkColumns(image, region->sheet(), titleTop, titleBottom);
    ASSERT_TRUE(ink) << "the second page's number";
    // The first page's title began at 1000, so any of it left over would put ink well before 4000;
    // two pixels are allowed for antialiasing.
    EXPECT_GE(ink->first, static_cast<int>(across(4000)) - 2) << "nothing left of the first page's title";
}

} // namespace
} // namespace qtview_test
