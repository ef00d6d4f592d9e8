// A sheet without tab headers: the window's own buttons switch its pages, and only the chosen page's controls
// show or take the keyboard.
#include "platform/runtime/Window.h"

#include "tests/platform/qtview/QtViewFixture.h"

#include <QApplication>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

namespace qtview_test {
namespace {

// The first page has two buttons so that the Tab key has somewhere to go within the page; the
// second has only the way back. Both pages put a button at the same place, so only the page chosen
// decides which one is seen there.
const rt::WindowSpec kPages{
    .procedure = "Pages",
    .caption = "Pages",
    .position = {0, 0, 120, 60},
    .controls = {rt::sheet("?SHEET", {rt::tab("?TAB1", "Tab 1",
                                              {rt::button("?NEXT", "&Next").at(4, 4, 50),
                                               rt::button("?STAY", "&Stay").at(60, 4, 50)}),
                                      rt::tab("?TAB2", "Tab 2", {rt::button("?BACK", "&Back").at(4, 4, 50)})})
                     .withoutTabHeaders()
                     .at(0, 0, 120, 60)}};

// Pages are numbered from 1 here, so 2 is ?TAB2. The first page is chosen before the first event
// is waited for. ?STAY has no branch, so pressing it changes nothing, and the loop ends when
// accept() yields no event.
void RunPages() {
    rt::Window window(kPages);
    window.setSelection("?SHEET", 1);
    while (auto event = window.accept()) {
        if (event->is(rt::event::Accepted, "?NEXT"))
            window.setSelection("?SHEET", 2);
        else if (event->is(rt::event::Accepted, "?BACK"))
            window.setSelection("?SHEET", 1);
    }
}

class SheetWithoutTabHeadersTest : public QtViewFixture {};

TEST_F(SheetWithoutTabHeadersTest, TheWindowsButtonsSwitchPagesWhoseHeadersNeverShow) {
    start(RunPages);
    QWidget* pages = window("Pages");
    ASSERT_NE(pages, nullptr);
    auto* sheet = control<QTabWidget>(pages, "?SHEET");
    auto* next = control<QPushButton>(pages, "?NEXT");
    // The widgets of the hidden page exist from the start; they are merely not visible.
    auto* back = control<QPushButton>(pages, "?BACK");
    ASSERT_TRUE(sheet && next && back);
    EXPECT_FALSE(sheet->tabBar()->isVisible());
    EXPECT_TRUE(next->isVisible());
    EXPECT_FALSE(back->isVisible());

    next->setFocus();
    ASSERT_TRUE(waitUntil([&] { return next->hasFocus(); }));
    QTest::keyClick(next, Qt::Key_Tab);
    EXPECT_TRUE(control<QPushButton>(pages, "?STAY")->hasFocus());
    // The key goes to whatever holds the focus now, as a real key press would, so a focus that
    // strayed to a header would be caught by the next check.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_TRUE(next->hasFocus()) << "Tab goes round the page's buttons, never to a hidden header";

    QTest::mouseClick(next, Qt::LeftButton);
    // The page changes only once the window's own loop has answered the click, so the checks have
    // to wait for it.
    ASSERT_TRUE(settle());
    EXPECT_TRUE(back->isVisible());
    EXPECT_FALSE(next->isVisible());
    EXPECT_FALSE(sheet->tabBar()->isVisible()) << "choosing a page brings no header back";
}

} // namespace
} // namespace qtview_test
