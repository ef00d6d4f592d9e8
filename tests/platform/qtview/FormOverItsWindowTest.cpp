// A form a window opens over itself on its thread: it stays whole on the screen even where the window under
// it stands at an edge, and over a window kept on top it is kept on top too, so it never hides behind it.
#include "platform/runtime/Window.h"

#include "tests/platform/qtview/QtViewFixture.h"

#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>
#include <QTest>

namespace qtview_test {
namespace {

const rt::WindowSpec kForm{.procedure = "Form",
                           .caption = "Form",
                           .position = {0, 0, 300, 200},
                           .controls = {rt::button("?CLOSE", "&Close").at(4, 4, 50)}};

void RunForm() {
    rt::Window window(kForm);
    while (auto event = window.accept()) {
        if (event->is(rt::event::Accepted, "?CLOSE"))
            window.requestClose();
    }
}

// A small window at the screen's right edge that opens the form over itself.
void RunCorner(bool onTop) {
    const rt::ScreenSize screen = rt::screenSize();
    rt::Window window(rt::WindowSpec{.procedure = "Corner",
                                     .caption = "Corner",
                                     .flags = {.onTop = onTop},
                                     .controls = {rt::button("?OPEN", "&Open").at(4, 4, 50)}});
    rt::PixelRect pixels = rt::pixelsOf(window.state());
    pixels.x = screen.width - pixels.width - 10;
    pixels.y = 10;
    window.setPosition(rt::unitsOf(pixels, window.state()));
    while (auto event = window.accept()) {
        if (event->is(rt::event::Accepted, "?OPEN"))
            RunForm();
    }
}

class FormOverItsWindowTest : public QtViewFixture, public testing::WithParamInterface<bool> {};

TEST_P(FormOverItsWindowTest, StaysOnTheScreenAndAboveIt) {
    const bool onTop = GetParam();
    start([onTop] { RunCorner(onTop); });
    QWidget* corner = window("Corner");
    ASSERT_NE(corner, nullptr);
    auto* open = control<QPushButton>(corner, "?OPEN");
    ASSERT_NE(open, nullptr);
    QTest::mouseClick(open, Qt::LeftButton);
    QWidget* form = window("Form");
    ASSERT_NE(form, nullptr);
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    EXPECT_TRUE(screen.contains(form->frameGeometry().topLeft()) &&
                form->x() + form->width() <= screen.right() + 1)
        << "centred over the corner window, the form would stand off the screen's right edge";
    EXPECT_EQ(form->windowFlags().testFlag(Qt::WindowStaysOnTopHint), onTop);
}

INSTANTIATE_TEST_SUITE_P(UnderWindow, FormOverItsWindowTest, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& info) {
                             return info.param ? "KeptOnTop" : "Ordinary";
                         });

} // namespace
} // namespace qtview_test
