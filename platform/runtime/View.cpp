/*
 * Keeps the program's one attached View behind a mutex and passes printing, screen size and pixel
 * conversion to it; with none attached, printing returns false and the rest works from default
 * values.
 */
#include "platform/runtime/View.h"

#include "platform/core/ProgramLog.h"

#include <mutex>
#include <utility>

namespace rt {
namespace {

// Never destroyed: runtime threads may still be asking for the View during exit.
struct Attached {
    std::mutex mutex;
    std::shared_ptr<View> view;
};
Attached& attached() {
    static Attached& instance = *new Attached;
    return instance;
}

} // namespace

std::shared_ptr<View> attachView(std::shared_ptr<View> view) {
    auto& a = attached();
    std::lock_guard lock(a.mutex);
    // After the swap the parameter holds the previous View, so the caller receives it and any last
    // release happens outside the lock.
    std::swap(a.view, view);
    return view;
}

std::shared_ptr<View> attachedView() {
    auto& a = attached();
    std::lock_guard lock(a.mutex);
    // The copy keeps the View alive while the caller uses it, even if another thread detaches it
    // meanwhile.
    return a.view;
}

bool printPages(const pages::PrintRequest& request) {
    const auto view = attachedView();
    if (view && view->print(request))
        return true;
    core::writeLog("Report \"" + request.title + "\" not printed: nothing here can print");
    return false;
}

ScreenSize screenSize() {
    const std::shared_ptr<View> view = attachedView();
    return view ? view->screenSize() : ScreenSize{};
}

namespace {

WindowMetrics metricsOf(const WindowState& window) {
    const std::shared_ptr<View> view = attachedView();
    // The empty Font asks for the desktop's own metrics.
    return view ? WindowMetrics{view->fontMetrics(window.font), view->fontMetrics({}), window.flags.frame}
                : WindowMetrics{};
}

} // namespace

PixelRect pixelsOf(const WindowState& window) {
    return windowToPixels(window.position, metricsOf(window));
}

Rect unitsOf(const PixelRect& pixels, const WindowState& window) {
    return windowToDialogUnits(pixels, metricsOf(window));
}

} // namespace rt
