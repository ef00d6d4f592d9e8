// Windows inside the program's frame: they open in the frame's area, keys typed in them reach their own
// thread, and they leave the area when they close; without a frame they are windows of their own.
#include "platform/runtime/Window.h"

#include "tests/platform/qtview/QtViewFixture.h"
#include "tests/support/Journal.h"

#include <QApplication>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTest>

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

void RunInside(Journal& journal, std::atomic<bool>& done) {
    rt::Window window({.procedure = "Inside", .caption = "Inside", .flags = {.insideFrame = true},
                       .controls = {rt::entry("?TEXT", "@s20").at(4, 4, 80, 12)}});
    while (auto event = window.accept()) {
        if (event->is(rt::event::CloseWindow) && event->closeReason == rt::CloseReason::Escape) {
            journal.add("inside escape");
            window.cancelClose();
        }
        if (done)
            window.close();
    }
}

// Declares a size larger than the frame's, with a button kept to its bottom right corner.
void RunSizedInside() {
    rt::Window window({.procedure = "Sized", .caption = "Sized", .position = {0, 0, 400, 300},
                       .flags = {.resizable = true, .insideFrame = true},
                       .controls = {rt::button("?CORNER", "Corner")
                                        .at(356, 282, 40, 14)
                                        .anchored(rt::Anchor::End, rt::Anchor::End)}});
    while (window.accept()) {
    }
}

class FrameWindowTest : public QtViewFixture {
protected:
    ~FrameWindowTest() override { endThreads(); }

    Journal journal;
    std::atomic<bool> done = false;
};

TEST_F(FrameWindowTest, AWindowInsideNeverGetsSmallerThanDeclaredSoTheFrameGrowsToHoldIt) {
    start([&] { RunFrame(journal); });
    QWidget* frame = window("Frame");
    ASSERT_NE(frame, nullptr);
    start(RunSizedInside);
    QWidget* inside = nullptr;
    ASSERT_TRUE(waitUntil([&] {
        inside = frame->findChild<QWidget*>(QStringLiteral("Sized"));
        return inside && inside->isVisible();
    }));
    auto* corner = inside->findChild<QWidget*>(QStringLiteral("?CORNER"));
    ASSERT_NE(corner, nullptr);
    const auto cornerShown = [&] {
        const QRect shown(corner->mapTo(frame, QPoint(0, 0)), corner->size());
        return frame->rect().contains(shown);
    };
    EXPECT_TRUE(waitUntil(cornerShown)) << "the frame grew to hold the window inside";

    frame->resize(120, 90);
    settle();
    EXPECT_GT(frame->width(), 120);
    EXPECT_TRUE(cornerShown()) << "a frame made smaller keeps the window's corner button in sight";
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
    EXPECT_EQ(journal.lines(), (std::vector<std::string>{"inside escape"}));

    done = true;
    rt::post(rt::event::FirstUser + 1, 0, inside);
    ASSERT_TRUE(rt::waitForEnd(inside, kTimeout));
    EXPECT_TRUE(waitUntil([&] { return area->subWindowList().isEmpty(); }));
}

TEST_F(FrameWindowTest, WithoutAFrameTheWindowIsOneOfItsOwn) {
    start([&] { RunInside(journal, done); });
    EXPECT_NE(window("Inside"), nullptr);
}

} // namespace
} // namespace qtview_test
