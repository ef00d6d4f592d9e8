// A drawn window renders to a picture file that holds a real picture.
#include "ui/lists/BrowseToDoCategories.h"

#include "tests/platform/qtview/EveryControlWindow.h"
#include "tests/platform/qtview/QtViewFixture.h"
#include "tests/platform/qtview/ToDoCategoriesFixture.h"
#include "tests/support/TempDataFolder.h"

#include <QImage>
#include <QPixmap>
#include <QPushButton>
#include <QTest>

#include <set>

namespace qtview_test {
namespace {

using ScreenshotTest = QtViewFixture;

// Enough different colours to be a window with controls, not an empty or single-coloured area.
int coloursIn(const QImage& image) {
    // Only every second pixel of every second row is looked at, about a quarter of the picture, so
    // a line one pixel thin may be missed. A null image has no rows and counts 0 colours.
    std::set<QRgb> colours;
    for (int y = 0; y < image.height(); y += 2) {
        for (int x = 0; x < image.width(); x += 2) {
            colours.insert(image.pixel(x, y));
        }
    }
    return static_cast<int>(colours.size());
}

// The window rendered to a PNG file and read back.
QImage screenshot(QWidget& window, const testing_support::TempDataFolder& folder, const std::string& name) {
    const QString file = QString::fromStdString(folder.file(name + ".png").string());
    // A function that returns a value cannot use ASSERT, so a failed write is noted and the
    // function goes on. The image read back is then null, and the caller's own check on that ends
    // the test.
    if (!window.grab().save(file, "PNG")) {
        ADD_FAILURE() << "Could not write " << file.toStdString();
    }
    return QImage(file);
}

TEST_F(ScreenshotTest, EveryControlWindowRendersToAPng) {
    Journal journal;
    start([&] { RunEveryControl(journal); });
    QWidget* form = window("EveryControl");
    ASSERT_NE(form, nullptr);
    const testing_support::TempDataFolder folder;
    const QImage image = screenshot(*form, folder, "EveryControl");
    ASSERT_FALSE(image.isNull());
    // The form's size is in logical pixels and the picture's in device pixels: at a ratio of 2, a
    // form 400 wide gives a picture 800 wide.
    EXPECT_EQ(image.size(), form->size() * form->devicePixelRatio());
    EXPECT_GT(coloursIn(image), 8);
}

class ToDoCategoriesScreenshot : public ToDoCategoriesFixture {
protected:
    void SetUp() override {
        // The base class sets up first, and the categories are stored before a test opens the
        // list, so the list finds its three rows when it first reads them.
        ToDoCategoriesFixture::SetUp();
        addCategories({"Garden", "Home", "Work"});
    }
};

TEST_F(ToDoCategoriesScreenshot, ListAndFormRenderToPngs) {
    start(BrowseToDoCategories);
    QWidget* list = window("BrowseToDoCategories");
    ASSERT_NE(list, nullptr);
    const QImage listImage = screenshot(*list, folder, "BrowseToDoCategories");
    ASSERT_FALSE(listImage.isNull());
    EXPECT_GT(coloursIn(listImage), 8);

    QTest::mouseClick(control<QPushButton>(list, "?INSERT:4"), Qt::LeftButton);
    QWidget* form = window("UpdateToDoCats");
    ASSERT_NE(form, nullptr);
    // The form is already found at this point, but outstanding work is let through first so that
    // the picture shows it finished.
    settle();
    const QImage formImage = screenshot(*form, folder, "UpdateToDoCats");
    ASSERT_FALSE(formImage.isNull());
    EXPECT_GT(coloursIn(formImage), 8);
    // The caption shows that the insert button opened the form to add a record.
    EXPECT_EQ(form->windowTitle(), "Record Will Be Added");
}

} // namespace
} // namespace qtview_test
