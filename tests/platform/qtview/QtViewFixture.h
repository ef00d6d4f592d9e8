// A Qt view on the offscreen platform for one test: the application, the view attached to the runtime,
// and waits that keep the GUI thread serving while runtime threads work.
//
// Input goes in as a user's would (QTest clicks and keys on the widgets); `settle()` then returns once
// every runtime thread is idle and every change it reported shows on the widgets.
#pragma once

#include "platform/qtview/QtView.h"
#include "platform/runtime/Threads.h"

#include <QWidget>

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>

namespace qtview_test {

class QtViewFixture : public ::testing::Test {
protected:
    QtViewFixture();
    explicit QtViewFixture(qtview::QtView::Options options);
    ~QtViewFixture() override;

    rt::ThreadNumber start(rt::SimpleProcedure procedure);
    // Dialogs answer their defaults, windows go and every thread ends, as at the fixture's end: for a fixture
    // whose threads use its own members, which are gone by then.
    void endThreads();

    // Serves the GUI until the runtime threads are idle and the view has caught up; false on timeout.
    bool settle();
    // Serves the GUI until the condition holds; false on timeout.
    bool waitUntil(const std::function<bool()>& condition);

    // The shown window of that procedure, waiting for it and for it to become active; nullptr (and a
    // failure) when none comes.
    QWidget* window(const std::string& procedure);
    // A control's widget in a window, by use name; nullptr (and a failure) when there is none.
    template <class Widget> Widget* control(QWidget* window, const std::string& useName) {
        auto* widget = window ? window->findChild<Widget*>(QString::fromStdString(useName)) : nullptr;
        if (!widget) {
            ADD_FAILURE() << "No " << useName << " of the wanted kind";
        }
        return widget;
    }

    std::shared_ptr<qtview::QtView> view;

private:
    std::shared_ptr<rt::View> previous_;
};

inline constexpr std::chrono::milliseconds kTimeout{5000};

} // namespace qtview_test
