// The screenshot checks tell a painted window from a black or blank one.
#include "tests/desktop/ScreenChecks.h"

#include <QPainter>

namespace desktop_test {
namespace {

QImage window(QColor background) {
    QImage image(300, 80, QImage::Format_RGB32);
    image.fill(background);
    return image;
}

// A form's look without text: a background, an entry field and two buttons with frames.
QImage form() {
    // The white field and the frames leave the background about 84% of the 300x80 pixels, well
    // under the 97% limit of looksDrawn.
    QImage image = window(QColor(239, 239, 239));
    QPainter painter(&image);
    painter.fillRect(90, 10, 150, 22, Qt::white);
    painter.setPen(Qt::darkGray);
    painter.drawRect(90, 10, 150, 22);
    painter.drawRect(118, 40, 84, 22);
    painter.drawRect(206, 40, 84, 22);
    return image;
}

TEST(ScreenChecks, BlackBlankOrMissingWindowsAreNotDrawn) {
    EXPECT_FALSE(looksDrawn(window(Qt::black)));
    EXPECT_FALSE(looksDrawn(window(QColor(239, 239, 239))));
    EXPECT_FALSE(looksDrawn(QImage()));
    EXPECT_TRUE(looksDrawn(form()));
}

TEST(ScreenChecks, AControlAtAnEdgeIsCaught) {
    // The outlines nearest the edges are at y 10 and x 290. A band of 4 covers x from 296 and y
    // below 4 and misses both; a band of 11 reaches them.
    EXPECT_TRUE(edgesClear(form(), 4));
    EXPECT_FALSE(edgesClear(form(), 11)); // the buttons end 10 pixels from the right edge
    // One control for each edge, in order right, bottom, left and top: 250 + 50 reaches x 299, and
    // 60 + 20 reaches y 79. None covers the corner, which must stay background as the reference.
    struct Cut {
        int x, y, width, height;
    } const cuts[] = {{250, 40, 50, 22}, {90, 60, 100, 20}, {0, 30, 20, 10}, {120, 0, 40, 5}};
    for (const Cut& cut : cuts) {
        QImage cutOff = form();
        QPainter painter(&cutOff);
        painter.fillRect(cut.x, cut.y, cut.width, cut.height, Qt::white);
        painter.end();
        EXPECT_FALSE(edgesClear(cutOff, 4)) << cut.x << "," << cut.y;
    }
    EXPECT_FALSE(edgesClear(QImage(), 4));
}

TEST(ScreenChecks, HighlightedRowIsFoundByItsColourAcrossTheList) {
    QImage list = form();
    // White and greys have no saturation, so the field and the buttons form no band.
    EXPECT_EQ(highlightedRow(list), std::nullopt);
    QPainter painter(&list);
    painter.fillRect(10, 40, 280, 17, QColor(48, 140, 198));
    painter.end();
    // The band spans x 10 to 289 and y 40 to 56, so integer halves give 299 / 2 = 149 and 96 / 2 =
    // 48.
    EXPECT_EQ(highlightedRow(list), QPoint(149, 48));
}

TEST(ScreenChecks, ImagesDifferWhenAPixelOrTheSizeChanged) {
    const QImage before = form();
    QImage after = before;
    // Writing detaches the copy from the shared pixel data, so `before` keeps its own.
    after.setPixel(5, 5, qRgb(0, 0, 255));
    EXPECT_TRUE(differ(before, after));
    EXPECT_TRUE(differ(before, before.scaled(150, 40)));
    // Two separate paintings are equal because contents are compared, not the image objects.
    EXPECT_FALSE(differ(before, form()));
}

} // namespace
} // namespace desktop_test
