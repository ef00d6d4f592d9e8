#include "platform/framework/WindowManager.h"

#include "platform/framework/WindowState.h"

namespace fw {

Response WindowManager::run() {
    // The per-window helpers (font scaler, Enter-key navigator, wheel scroller, spelling check, clipboard
    // popup) are made here, before the window opens, in their fixed order; init and kill start and stop them.
    rt::Window window(spec());
    window_ = &window;
    while (const auto event = window.accept()) {
        if (event->is(rt::event::OpenWindow)) {
            init();
            for (WindowItem* item : items_)
                item->init(window);
        }
        dispatch(*event);
    }
    for (WindowItem* item : items_)
        item->kill();
    kill();
    window_ = nullptr;
    return response_;
}

void WindowManager::init() {
    // The helpers start here in their fixed order: wheel scroller, spelling check, then the saved position,
    // then the application font, clipboard popup and Enter-key navigator.
    if (const auto position = restoreWindowPosition(window().state().procedure))
        window().setPosition(*position);
}

void WindowManager::kill() {
    // The helpers stop here in their fixed order (font scaler first, wheel scroller last), the position
    // being saved in between so that it does not depend on the application font.
    saveWindowPosition(window().state().procedure, window().position());
}

void WindowManager::dispatch(const rt::Event& event) {
    for (WindowItem* item : items_)
        if (item->takeEvent(event))
            return;
    takeEvent(event);
}

void WindowManager::takeEvent(const rt::Event& event) {
    if (event.control != 0)
        takeFieldEvent(event);
    else
        takeWindowEvent(event);
}

void WindowManager::takeFieldEvent(const rt::Event& event) {
    if (event.is(rt::event::Accepted))
        takeAccepted(event);
}

void WindowManager::takeWindowEvent(const rt::Event& event) {
    if (event.is(rt::event::CloseWindow) || event.is(rt::event::CloseDown))
        takeCloseEvent(event);
}

} // namespace fw
