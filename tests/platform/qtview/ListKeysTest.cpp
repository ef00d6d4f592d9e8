// Every key a list listens for is one the renderer names when the user presses it.
#include "platform/framework/BrowseListBase.h"
#include "platform/qtview/KeyNames.h"
#include "platform/runtime/KeyNames.h"

#include <QKeyEvent>

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

// Every key of the keyboard with every mix of modifiers, the right button, and the heading clicks, column
// widths, rows that fit and scroll bar moves the renderer's lists send.
std::set<std::string> namesTheRendererGives() {
    std::set<std::string> names{
        rt::key::HeadingClick, rt::key::CtrlHeadingClick,
        rt::key::ColumnSized,  rt::key::RowsFit,
        rt::key::ScrollTo,     qtview::mouseButtonName(Qt::RightButton, Qt::NoModifier)};
    const Qt::KeyboardModifiers mixes[] = {
        Qt::NoModifier,
        Qt::ControlModifier,
        Qt::AltModifier,
        Qt::ShiftModifier,
        Qt::ControlModifier | Qt::AltModifier,
        Qt::ControlModifier | Qt::ShiftModifier,
        Qt::AltModifier | Qt::ShiftModifier,
        Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier,
    };
    const auto press = [&](int key) {
        for (const Qt::KeyboardModifiers held : mixes) {
            const QKeyEvent event(QEvent::KeyPress, key, held);
            names.insert(qtview::keyName(event));
        }
    };
    for (int key = Qt::Key_Space; key <= Qt::Key_AsciiTilde; ++key)
        press(key);
    for (int key = Qt::Key_Escape; key <= Qt::Key_F35; ++key)
        press(key);
    return names;
}

TEST(ListKeys, EveryKeyAListListensForIsOneTheRendererNames) {
    const std::set<std::string> names = namesTheRendererGives();
    for (const std::string& key : fw::browseListKeys())
        EXPECT_TRUE(names.contains(key)) << key;
}

} // namespace
