// A drawn window renders to a picture file that holds a real picture.
#include "tests/platform/qtview/EveryControlWindow.h"
#include "tests/platform/qtview/QtViewFixture.h"
#include "tests/support/TempDataFolder.h"

#include <QImage>
#include <QPixmap>

#include <set>

namespace qtview_test {
namespace {

using ScreenshotTest = QtViewFixture;

// Enough different colours to be a window with controls, not an empty or single-coloured area.
int coloursIn(const QImage& image) {
    std::set<QRgb> colours;
    for (int y = 0; y < image.height(); y += 2) {
        for (int x = 0; x < image.width(); x += 2) {
            colours.insert(image.pixel(x, y));
        }
    }
    return static_cast<int>(colours.size());
}

TEST_F(ScreenshotTest, EveryControlWindowRendersToAPng) {
    Journal journal;
    start([&] { RunEveryControl(journal); });
    QWidget* form = window("EveryControl");
    ASSERT_NE(form, nullptr);
    const testing_support::TempDataFolder folder;
    const QString file = QString::fromStdString(folder.file("EveryControl.png").string());
    ASSERT_TRUE(form->grab().save(file, "PNG"));

    const QImage image(file);
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(image.size(), form->size() * form->devicePixelRatio());
    EXPECT_GT(coloursIn(image), 8);
}

} // namespace
} // namespace qtview_test
