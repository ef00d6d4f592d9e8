// The Login window stands on its background picture, "BACK1.JPG", over the whole of its inside.
#include "tests/desktop/DesktopTest.h"

#include <QColor>

namespace desktop_test {
namespace {

constexpr const char* kLoginTitle = "Dalmo Zozod Login";

// The share of the picture's pixels that are the light blue of the background picture.
double lightBlueShare(const QImage& image) {
    long blue = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            blue += c.blue() > c.red() + 20 && c.lightness() > 150 ? 1 : 0;
        }
    }
    return static_cast<double>(blue) / std::max(1, image.width() * image.height());
}

TEST_F(DesktopTest, LoginStandsOnItsBackgroundPicture) {
    // The picture lies beside the program; the opener, elsewhere, finds it in its current folder.
    std::filesystem::copy_file(std::filesystem::path(BELLTIDE_PROGRAM).parent_path() / "BACK1.JPG",
                               folder.file("BACK1.JPG"));
    ChildProcess& opener = startWindowOpener({"Login"});
    const auto login = desktop.waitForWindow(kLoginTitle);
    ASSERT_TRUE(login) << "the Login window never showed";
    ASSERT_TRUE(desktop.activate(*login)) << kLoginTitle;
    EXPECT_GT(lightBlueShare(expectSettled(*login, "login")), 0.5) << "the background picture is missing";

    desktop.keys("Escape");
    EXPECT_TRUE(desktop.waitUntilGone(kLoginTitle));
    EXPECT_TRUE(endsCleanly(opener));
}

} // namespace
} // namespace desktop_test
