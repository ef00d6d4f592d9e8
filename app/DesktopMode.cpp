#include "app/DesktopMode.h"

#include "app/EveryThreadEnded.h"
#include "platform/qtview/PictureFiles.h"
#include "platform/qtview/QtView.h"

#include <QApplication>
#include <QTimer>

#include <atomic>
#include <chrono>
#include <memory>

namespace app {
namespace {

// Windows of other threads get this long to close after the procedure has returned (the program body has
// already given them its own close-down wait); a thread still waiting for a dialog's answer then gets its
// default answer as the view goes.
constexpr auto kGraceAfterProcedure = std::chrono::seconds(2);

void quitWhenNoThreadRuns() {
    if (rt::runningThreads().empty()) {
        QCoreApplication::quit();
    }
}

} // namespace

int runDesktop(int& argc, char** argv, rt::SimpleProcedure procedure) {
    QApplication application(argc, argv);
    QApplication::setApplicationName("belltide");
    // Every window of the program carries its icon, unless the window names one of its own.
    QApplication::setWindowIcon(qtview::loadIcon("dalmoalarmicon.ico"));
    // Windows hidden in the tray are not the program's end; its threads are.
    QApplication::setQuitOnLastWindowClosed(false);

    auto view = std::make_shared<qtview::QtView>();
    const auto previous = rt::attachView(view);
    int exitCode = 1;
    {
        // Shared with the hook: threads keep the hooks they started with and may end after this block.
        const auto first = std::make_shared<std::atomic<rt::ThreadNumber>>(0);
        const rt::ScopedThreadHooks quitAfterLast(nullptr, [first](rt::ThreadNumber ended) {
            QCoreApplication* running = QCoreApplication::instance();
            if (!running)
                return;
            QMetaObject::invokeMethod(running, &quitWhenNoThreadRuns, Qt::QueuedConnection);
            if (ended == *first)
                QMetaObject::invokeMethod(
                    running, [] { QTimer::singleShot(kGraceAfterProcedure, &QCoreApplication::quit); },
                    Qt::QueuedConnection);
        });
        *first = rt::start(std::move(procedure));
        if (*first != 0) {
            exitCode = QApplication::exec();
        }
    }
    rt::attachView(previous);
    view->shutdown();
    waitForEveryThread(kLastWait, exitCode);
    return exitCode;
}

} // namespace app
