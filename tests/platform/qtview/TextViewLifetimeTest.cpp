// A window is taken down view first, widgets after (WindowWidget's destructor). A text box that still has the
// focus then loses it while its view is already gone: nothing may reach the gone view.
#include "platform/qtview/EntryViews.h"

#include "platform/runtime/Control.h"

#include <QPlainTextEdit>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace qtview_test {
namespace {

class RecordingSink final : public qtview::InputSink {
public:
    void send(rt::Event input) override { values.push_back(input.value.value_or("")); }
    void showAhead(const rt::Control&, rt::ControlProperty) override {}
    std::vector<std::string> values;
};

TEST(TextViewLifetime, ATextBoxTakenDownWithTheFocusAfterItsViewSendsNothing) {
    RecordingSink sink;
    auto window = std::make_unique<QWidget>();
    rt::Control control;
    control.number = 1;
    control.kind = rt::ControlKind::Text;
    control.useName = "?NOTE";
    auto view = std::make_unique<qtview::TextView>(control, sink, window.get());
    auto* box = qobject_cast<QPlainTextEdit*>(view->placedWidget());
    ASSERT_NE(box, nullptr);
    window->show();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    box->setFocus();
    ASSERT_TRUE(box->hasFocus());
    QTest::keyClicks(box, "typed");

    view.reset();
    window.reset();

    EXPECT_TRUE(sink.values.empty()) << "the gone view sent \"" << sink.values.front() << "\"";
}

} // namespace
} // namespace qtview_test
