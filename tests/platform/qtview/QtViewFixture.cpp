#include "tests/platform/qtview/QtViewFixture.h"

#include "platform/runtime/Event.h"

#include <QApplication>
#include <QTest>

#include <thread>

namespace qtview_test {

QtViewFixture::QtViewFixture() : QtViewFixture(qtview::QtView::Options{}) {}

QtViewFixture::QtViewFixture(qtview::QtView::Options options) {
    view = std::make_shared<qtview::QtView>(std::move(options));
    previous_ = rt::attachView(view);
}

QtViewFixture::~QtViewFixture() {
    endThreads();
    rt::attachView(previous_);
}

void QtViewFixture::endThreads() {
    // Dialogs answer their defaults and windows go; then every thread is asked to end.
    view->shutdown();
    const auto deadline = std::chrono::steady_clock::now() + kTimeout;
    for (auto threads = rt::runningThreads(); !threads.empty(); threads = rt::runningThreads()) {
        for (const rt::ThreadNumber thread : threads) {
            rt::post(rt::event::CloseDown, 0, thread);
        }
        if (std::chrono::steady_clock::now() > deadline) {
            ADD_FAILURE() << "Runtime threads still running when the test ended";
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    rt::waitAllIdle(kTimeout);
}

rt::ThreadNumber QtViewFixture::start(rt::SimpleProcedure procedure) {
    const rt::ThreadNumber thread = rt::start(std::move(procedure));
    settle();
    return thread;
}

bool QtViewFixture::waitUntil(const std::function<bool()>& condition) {
    const auto deadline = std::chrono::steady_clock::now() + kTimeout;
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline) {
            return false;
        }
        QApplication::processEvents(QEventLoop::AllEvents, 5);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

bool QtViewFixture::settle() {
    // Threads report to the view before they go idle, so idle threads and a caught-up view, seen in
    // that order, mean every change shows.
    const bool settled = waitUntil([this] {
        QApplication::processEvents();
        return rt::waitAllIdle(std::chrono::milliseconds(0)) && view->caughtUp();
    });
    QApplication::processEvents(); // what the applied changes posted to the widgets themselves
    if (!settled) {
        ADD_FAILURE() << "The runtime threads and the view did not settle";
    }
    return settled;
}

QWidget* QtViewFixture::window(const std::string& procedure) {
    QWidget* found = nullptr;
    waitUntil([&] {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (widget->objectName() == QString::fromStdString(procedure) && widget->isVisible()) {
                found = widget;
                return true;
            }
        }
        return false;
    });
    if (!found) {
        ADD_FAILURE() << "No window " << procedure << " shown";
        return nullptr;
    }
    // Keys and focus go to the active window; on a real desktop a window shown is not active yet.
    found->activateWindow();
    if (!QTest::qWaitForWindowActive(found)) {
        ADD_FAILURE() << "The window " << procedure << " never became active";
    }
    settle();
    return found;
}

} // namespace qtview_test
