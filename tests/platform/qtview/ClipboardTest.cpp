// The program's clipboard and the desktop's are one.
#include "platform/runtime/Clipboard.h"

#include "tests/platform/qtview/QtViewFixture.h"

#include <QApplication>
#include <QClipboard>

namespace qtview_test {
namespace {

using ClipboardTest = QtViewFixture;

TEST_F(ClipboardTest, TextTheProgramPutsOnTheClipboardReachesTheDesktop) {
    // The check polls, because the text need not have reached the desktop when this call returns.
    rt::setClipboardText("12 Main Street\nSpringfield");
    EXPECT_TRUE(
        waitUntil([] { return QGuiApplication::clipboard()->text() == "12 Main Street\nSpringfield"; }));
}

TEST_F(ClipboardTest, TextCopiedOnTheDesktopIsTheProgramsClipboard) {
    // A different text from the one in the test above, so that what one test leaves on the
    // clipboard cannot satisfy the other.
    QGuiApplication::clipboard()->setText("copied elsewhere");
    EXPECT_TRUE(waitUntil([] { return rt::clipboardText() == "copied elsewhere"; }));
}

} // namespace
} // namespace qtview_test
