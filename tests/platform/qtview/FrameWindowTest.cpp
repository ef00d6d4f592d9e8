// Windows inside the program's frame: they open in the frame's area and follow its size as far as their
// controls let them, keys typed in them reach their own thread, and they leave the area when they close;
// without a frame they are windows of their own.
#include "platform/qtview/Fonts.h"
#include "platform/runtime/Window.h"

#include "tests/platform/qtview/QtViewFixture.h"
#include "tests/support/Journal.h"

#include <QApplication>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QStyle>
#include <QTest>

#include <algorithm>
#include <atomic>

namespace qtview_test {

using testing_support::Journal;
namespace {

void RunFrame(Journal& journal) {
    rt::Window window({.procedure = "Frame", .caption = "Frame", .position = {0, 0, 300, 200},
                       .flags = {.resizable = true, .frame = true}});
    while (auto event = window.accept()) {
        if (event->is(rt::event::CloseWindow))
            journal.add("frame close");
    }
}

// The flag is looked at only after an event has come in. Setting it is not enough to end the
// window: an event must be posted as well to wake the loop.
void RunInside(Journal& journal, std::atomic<bool>& done) {
    rt::Window window({.procedure = "Inside", .caption = "Inside", .flags = {.insideFrame = true},
                       .controls = {rt::entry("?TEXT", "@s20").at(4, 4, 80, 12)}});
    while (auto event = window.accept()) {
        if (event->is(rt::event::CloseWindow) && event->closeReason == rt::CloseReason::Escape) {
            journal.add("inside escape");
            // Escape would close the window. Cancelling keeps it open, so the test can go on to
            // end it through the flag.
            window.cancelClose();
        }
        if (done)
            window.close();
    }
}

// Declares a size larger than the frame's, with a row of buttons kept to its bottom left (as the alarm
// list's) and a button kept to its bottom right corner.
constexpr rt::Rect kSizedInside{0, 0, 400, 300};
const std::vector<std::string> kSizedButtons{"?FIRST", "?SECOND", "?THIRD", "?CORNER"};

void RunSizedInside() {
    const auto rowButton = [](std::string useName, std::string text, int place) {
        // Places 0, 1 and 2 start at 4, 68 and 132: 60 wide with a gap of 4. The row ends at 282 +
        // 14 = 296, which is 4 above the declared bottom of 300. Start and End keep the distances
        // to the left and bottom edges.
        return rt::button(std::move(useName), std::move(text))
            .at(4 + place * 64, 282, 60, 14)
            .anchored(rt::Anchor::Start, rt::Anchor::End);
    };
    rt::Window window({.procedure = "Sized", .caption = "Sized", .position = kSizedInside,
                       .flags = {.resizable = true, .insideFrame = true},
                       .controls = {rowButton("?FIRST", "First", 0), rowButton("?SECOND", "Second", 1),
                                    rowButton("?THIRD", "Third", 2),
                                    rt::button("?CORNER", "Corner")
                                        .at(356, 282, 40, 14)
                                        .anchored(rt::Anchor::End, rt::Anchor::End)}});
    // No event needs handling, but the loop must run for the window to stay open until it is told
    // to end.
    while (window.accept()) {
    }
}

class FrameWindowTest : public QtViewFixture {
protected:
    // The threads hold references to the journal and the flag below. This body runs before those
    // members are destroyed, whereas the base class's destructor would run after them, too late to
    // end the threads.
    ~FrameWindowTest() override { endThreads(); }

    Journal journal;
    // Set by the test and read by the inside window's thread, hence atomic.
    std::atomic<bool> done = false;
};

TEST_F(FrameWindowTest, AWindowInsideFollowsTheFrameDownToTheLeastSizeItsButtonsShowWholeAt) {
    start([&] { RunFrame(journal); });
    QWidget* frame = window("Frame");
    ASSERT_NE(frame, nullptr);
    start(RunSizedInside);
    QWidget* inside = nullptr;
    ASSERT_TRUE(waitUntil([&] {
        // Searched for beneath the frame, so finding it also proves that it opened inside.
        inside = frame->findChild<QWidget*>(QStringLiteral("Sized"));
        return inside && inside->isVisible();
    }));
    std::vector<QPushButton*> buttons;
    for (const std::string& name : kSizedButtons) {
        buttons.push_back(inside->findChild<QPushButton*>(QString::fromStdString(name)));
        ASSERT_NE(buttons.back(), nullptr) << name;
    }
    // Each in sight within the frame, wide enough for its caption inside its frame, and over no other.
    const auto captionFits = [](const QPushButton& button) {
        const int frameWidth = button.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, &button);
        return button.width() >= button.fontMetrics().horizontalAdvance(button.text()) + 2 * frameWidth;
    };
    // All places are mapped to the frame's coordinates so that they can be compared. Each button
    // is checked against those before it, which covers every pair once.
    const auto wholeAndApart = [&] {
        std::vector<QRect> shown;
        for (QPushButton* button : buttons) {
            const QRect place(button->mapTo(frame, QPoint(0, 0)), button->size());
            if (!frame->rect().contains(place) || !captionFits(*button) ||
                std::any_of(shown.begin(), shown.end(),
                            [&](const QRect& other) { return other.intersects(place); }))
                return false;
            shown.push_back(place);
        }
        return true;
    };
    EXPECT_TRUE(waitUntil(wholeAndApart)) << "as the window inside opens";

    // Deliberately too small. The frame must end up wider than 120 but narrower than the 400 units
    // declared by the window inside, converted to pixels with that window's font.
    frame->resize(120, 90);
    settle();
    const int declaredWidth = rt::toPixels(kSizedInside, qtview::metricsOf(inside->font())).width;
    EXPECT_GT(frame->width(), 120) << "the frame grows to hold the least size of the window inside";
    EXPECT_LT(frame->width(), declaredWidth) << "the window inside is no longer held at its declared size";
    EXPECT_TRUE(wholeAndApart())
        << "a frame made smaller squeezes the row and keeps the corner button in sight";
}

TEST_F(FrameWindowTest, AWindowOpensInsideTheFrameTakesItsOwnKeysAndLeavesWhenClosed) {
    start([&] { RunFrame(journal); });
    QWidget* frame = window("Frame");
    ASSERT_NE(frame, nullptr);
    const auto inside = start([&] { RunInside(journal, done); });
    ASSERT_TRUE(waitUntil([&] {
        auto* widget = frame->findChild<QWidget*>(QStringLiteral("Inside"));
        return widget && widget->isVisible();
    }));
    auto* area = frame->findChild<QMdiArea*>();
    ASSERT_NE(area, nullptr);
    ASSERT_EQ(area->subWindowList().size(), 1);

    auto* text = frame->findChild<QLineEdit*>(QStringLiteral("?TEXT"));
    ASSERT_NE(text, nullptr);
    text->setFocus();
    QTest::keyClick(text, Qt::Key_Escape);
    settle();
    // The exact list also shows that the frame received no close from the key.
    EXPECT_EQ(journal.lines(), (std::vector<std::string>{"inside escape"}));

    // Set before the post. In the other order the loop could wake, find the flag still false and
    // wait again with nothing more to come.
    done = true;
    rt::post(rt::event::FirstUser + 1, 0, inside);
    ASSERT_TRUE(rt::waitForEnd(inside, kTimeout));
    // The thread's end and the removal of its window from the area happen on different sides, so
    // the removal is polled for.
    EXPECT_TRUE(waitUntil([&] { return area->subWindowList().isEmpty(); }));
}

TEST_F(FrameWindowTest, WithoutAFrameTheWindowIsOneOfItsOwn) {
    // The window still asks to be inside a frame, but none was started.
    start([&] { RunInside(journal, done); });
    EXPECT_NE(window("Inside"), nullptr);
}

} // namespace
} // namespace qtview_test
