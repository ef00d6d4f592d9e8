// What a note window asks of the renderer beyond a form: controls that follow a resize by their anchors, a
// control Tab passes by, placing by pixels of the screen, and sliding in and out.
#include "platform/runtime/View.h"
#include "platform/runtime/Window.h"

#include "tests/platform/qtview/QtViewFixture.h"

#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include <atomic>

namespace qtview_test {
namespace {

// Opens a note window from a runtime procedure and checks on its widgets how it resizes, passes
// focus and slides. Each test opens the window with or without sliding; a click on ?THIRD makes
// the procedure move and enlarge its own window and leave the numbers it saw in a shared struct.
// The test thread waits for the widgets to follow before it compares them with those numbers. The
// last two tests close the window by posting to its thread, once with the GUI served and once
// without.
const rt::WindowSpec kNote{
    .procedure = "Note",
    .caption = "Note",
    .position = {40, 40, 140, 120},
    .flags = {.resizable = true},
    .controls = {
        rt::text("?TEXT")
            .multiLine()
            .at(4, 4, 132, 80)
            .anchored(rt::Anchor::Stretch, rt::Anchor::Stretch)
            .outOfTabOrder(),
        rt::button("?FIRST", "First").at(4, 100, 40, 14).anchored(rt::Anchor::Scale, rt::Anchor::End),
        rt::button("?SECOND", "Second")
            .at(50, 100, 40, 14)
            .anchored(rt::Anchor::Scale, rt::Anchor::End)
            .outOfTabOrder(),
        rt::button("?THIRD", "Third").at(96, 100, 40, 14)}};

// Written by the procedure's runtime thread and read by the test on the GUI thread, hence the
// atomics.
struct Seen {
    std::atomic<int> screenWidth = 0;
    std::atomic<int> pixelX = 0;
};

void RunNote(Seen& seen, bool slides) {
    // A copy, because kNote is const and shared by the tests; only the slide flag differs between
    // runs.
    rt::WindowSpec spec = kNote;
    spec.flags.slides = slides;
    rt::Window window(spec);
    while (auto event = window.accept()) {
        if (event->is(rt::event::Accepted, "?THIRD")) {
            // Twice as large, its corner at 300 pixels across.
            rt::PixelRect pixels = rt::pixelsOf(window.state());
            pixels = {300, pixels.y, pixels.width * 2, pixels.height * 2};
            // setPosition() takes the window's units, so the pixel rectangle is converted back
            // with the same window's state.
            window.setPosition(rt::unitsOf(pixels, window.state()));
            seen.screenWidth = rt::screenSize().width;
            // Read back after the move, so the test compares the widget with the place the runtime
            // holds rather than with the literal 300.
            seen.pixelX = rt::pixelsOf(window.state()).x;
        }
    }
}

class NoteWindowFeaturesTest : public QtViewFixture {
protected:
    QWidget* open(bool slides) {
        start([this, slides] { RunNote(seen, slides); });
        return window("Note");
    }
    Seen seen;
};

TEST_F(NoteWindowFeaturesTest, AnchoredButtonsKeepToTheBottomAndScaleAcrossWhenTheWindowGrows) {
    QWidget* note = open(false);
    ASSERT_NE(note, nullptr);
    auto* first = control<QPushButton>(note, "?FIRST");
    auto* third = control<QPushButton>(note, "?THIRD");
    auto* text = control<QPlainTextEdit>(note, "?TEXT");
    const QWidget* client = first->parentWidget();
    // QRect::bottom() is one less than top plus height, but the same formula is used after the
    // resize, so the difference cancels out.
    const int firstBelow = client->height() - first->geometry().bottom();
    const QRect thirdBefore = third->geometry();
    const QSize textBefore = text->size();
    const int firstWidth = first->width();

    QTest::mouseClick(third, Qt::LeftButton);
    ASSERT_TRUE(settle());
    // ?THIRD ends at 136 of the window's 140 units, and one and a half times that is 204. The old
    // width stays below this and the doubled one, 280, passes it, so the wait ends only after the
    // client area has really grown.
    ASSERT_TRUE(waitUntil([&] { return client->width() > thirdBefore.right() * 3 / 2; }));
    EXPECT_EQ(client->height() - first->geometry().bottom(), firstBelow) << "its distance from the bottom";
    EXPECT_NEAR(first->width(), firstWidth * 2, 2) << "its width scales with the window's";
    EXPECT_EQ(third->geometry(), thirdBefore) << "a control without anchors stays";
    EXPECT_GT(text->width(), textBefore.width());
    EXPECT_GT(text->height(), textBefore.height());
    EXPECT_EQ(note->x(), seen.pixelX.load()) << "the procedure placed it by pixels";
    EXPECT_EQ(seen.screenWidth.load(), QGuiApplication::primaryScreen()->geometry().width());
}

TEST_F(NoteWindowFeaturesTest, TabPassesControlsOutOfTheTabOrderByThoughAClickStillFocusesThem) {
    QWidget* note = open(false);
    ASSERT_NE(note, nullptr);
    auto* first = control<QPushButton>(note, "?FIRST");
    auto* text = control<QPlainTextEdit>(note, "?TEXT");
    // Focus is set by hand, so that Tab starts from a known control.
    first->setFocus();
    ASSERT_TRUE(waitUntil([&] { return first->hasFocus(); }));
    QTest::keyClick(first, Qt::Key_Tab);
    EXPECT_TRUE(control<QPushButton>(note, "?THIRD")->hasFocus()) << "?SECOND is passed by";
    // From ?THIRD, the last control, Tab wraps round to the start, where ?TEXT would come first if
    // it were in the order.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_TRUE(first->hasFocus()) << "?TEXT is passed by";
    // The click goes to the viewport, the child widget that receives the mouse in a scrolling text
    // editor.
    QTest::mouseClick(text->viewport(), Qt::LeftButton);
    EXPECT_TRUE(text->hasFocus());
}

TEST_F(NoteWindowFeaturesTest, ASlidingWindowEndsAtItsPlaceAndGoesWhenItCloses) {
    QWidget* note = open(true);
    ASSERT_NE(note, nullptr);
    const rt::FontMetrics metrics = view->fontMetrics({});
    const rt::PixelRect place = rt::toPixels(kNote.position, metrics);
    // The window may still be on its way when window() returns, so its place is waited for instead
    // of compared at once.
    EXPECT_TRUE(waitUntil([&] { return note->pos() == QPoint(place.x, place.y); }));
    // QPointer turns null when the widget is destroyed, so it can be asked after the window is
    // gone, when the plain pointer may not be used.
    QPointer<QWidget> watched(note);
    rt::post(rt::event::CloseDown, 0, rt::runningThreads().front());
    EXPECT_TRUE(waitUntil([&] { return watched.isNull(); })) << "slid out and taken down";
}

// A program that ends while a window slides out, or before its event loop took down a window just closed, ends
// without it: nothing is left for a leak check to find.
TEST_F(NoteWindowFeaturesTest, AWindowStillGoingWhenTheViewGoesIsTakenDownWithIt) {
    QWidget* note = open(true);
    ASSERT_NE(note, nullptr);
    QPointer<QWidget> watched(note);
    const rt::ThreadNumber thread = rt::runningThreads().front();
    rt::post(rt::event::CloseDown, 0, thread);
    // This wait does not serve the GUI as waitUntil() would, so the procedure ends before the view
    // has handled the closing.
    ASSERT_TRUE(rt::waitForEnd(thread, kTimeout));
    QCoreApplication::sendPostedEvents(); // the view hears of the closing; no timer runs its slide out
    ASSERT_FALSE(watched.isNull()) << "still sliding out";
    view->shutdown();
    EXPECT_TRUE(watched.isNull());
}

} // namespace
} // namespace qtview_test
