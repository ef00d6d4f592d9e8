/*
 * Runs a window from opening to close. The accept loop passes each event to dispatch, where help,
 * the helpers and the items are asked in turn and the first to claim it ends the walk; the rest
 * goes to the overridable handlers. The window itself is a local of run, so window() may be used
 * only while run is under way.
 */
#include "platform/framework/WindowManager.h"

#include "platform/framework/HelpFile.h"
#include "platform/framework/WindowState.h"

namespace fw {

Response WindowManager::run() {
    helpers_ = makeWindowHelpers();
    rt::Window window(spec());
    window_ = &window;
    while (const auto event = window.accept()) {
        // The opening event is dispatched as well once set-up is done, so items and handlers see
        // it too.
        if (event->is(rt::event::OpenWindow)) {
            init();
            for (WindowItem* item : items_)
                item->init(window);
            // After the window's own set-up, so the keys it claims for itself stay its own.
            if (helpers_)
                helpers_->start(window);
            if (!spec().helpTopic.empty())
                window.addWindowAlertKey(kHelpKey);
        }
        dispatch(*event);
    }
    // Everything is torn down while window_ is still set, because kill reads the window's
    // procedure name and position.
    if (helpers_)
        helpers_->stop();
    for (WindowItem* item : items_)
        item->kill();
    kill();
    window_ = nullptr;
    helpers_.reset();
    return response_;
}

// An override that leaves out this base version opens the window without its saved position.
void WindowManager::init() {
    if (const auto position = restoreWindowPosition(window().state().procedure))
        window().setPosition(*position);
}

void WindowManager::kill() {
    saveWindowPosition(window().state().procedure, window().position());
}

void WindowManager::dispatch(const rt::Event& event) {
    if (takeHelp(event))
        return;
    if (helpers_ && helpers_->takeEvent(event))
        return;
    for (WindowItem* item : items_)
        if (item->takeEvent(event))
            return;
    takeEvent(event);
}

// Without a help topic F1 and the Help button are ordinary events and travel on to the items and
// handlers.
bool WindowManager::takeHelp(const rt::Event& event) {
    const std::string& topic = spec().helpTopic;
    if (topic.empty() ||
        !((event.is(rt::event::AlertKey) && event.key == kHelpKey) || event.is(rt::event::Accepted, kHelpButton)))
        return false;
    showHelp(topic);
    return true;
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
