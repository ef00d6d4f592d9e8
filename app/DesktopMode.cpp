#include "app/DesktopMode.h"

#include "platform/qtview/QtView.h"

#include <QApplication>

#include <cstdlib>

namespace app {
namespace {

bool isSet(const char* name) {
    const char* value = std::getenv(name);
    return value && *value;
}

void quitWhenNoThreadRuns() {
    if (rt::runningThreads().empty()) {
        QCoreApplication::quit();
    }
}

} // namespace

bool displayAvailable() {
    return isSet("DISPLAY") || isSet("WAYLAND_DISPLAY");
}

int runDesktop(int& argc, char** argv, rt::SimpleProcedure procedure) {
    QApplication application(argc, argv);
    QApplication::setApplicationName("belltide");
    // Windows hidden in the tray are not the program's end; its threads are.
    QApplication::setQuitOnLastWindowClosed(false);

    auto view = std::make_shared<qtview::QtView>();
    const auto previous = rt::attachView(view);
    int exitCode = 1;
    {
        const rt::ScopedThreadHooks quitAfterLast(nullptr, [](rt::ThreadNumber) {
            if (QCoreApplication* running = QCoreApplication::instance()) {
                QMetaObject::invokeMethod(running, &quitWhenNoThreadRuns, Qt::QueuedConnection);
            }
        });
        if (rt::start(std::move(procedure)) != 0) {
            exitCode = QApplication::exec();
        }
    }
    rt::attachView(previous);
    view->shutdown();
    return exitCode;
}

} // namespace app
