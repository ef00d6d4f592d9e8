// The screen's size as windows ask it (to place a note inside the screen): the desktop's while the Qt view
// is attached, none in service mode.
#include "platform/runtime/View.h"

#include "tests/platform/qtview/QtViewFixture.h"

#include <QGuiApplication>
#include <QScreen>

namespace qtview_test {
namespace {

using ScreenSizeTest = QtViewFixture;

TEST_F(ScreenSizeTest, WindowsSeeTheDesktopsScreenAndNothingWithoutAView) {
    const QSize desktop = QGuiApplication::primaryScreen()->geometry().size();
    ASSERT_GT(desktop.width(), 0);
    rt::ScreenSize seen;
    start([&seen] { seen = rt::screenSize(); });
    ASSERT_TRUE(settle());
    EXPECT_EQ(seen, (rt::ScreenSize{desktop.width(), desktop.height()}));

    const auto attached = rt::attachView(nullptr);
    EXPECT_EQ(rt::screenSize(), (rt::ScreenSize{}));
    rt::attachView(attached);
}

} // namespace
} // namespace qtview_test
