/*
 * Runs work in steps from a window's timer and shows how far it is. After init has opened the
 * window, each timer event calls the work once, until a response is set by finished work, the
 * Cancel button or closing the window.
 */
#include "platform/framework/ProgressWindow.h"

#include <algorithm>

namespace fw {

rt::WindowSpec processWindow(std::string procedure, std::string caption) {
    return {.procedure = std::move(procedure),
            .caption = std::move(caption),
            .timer = kProcessTimer,
            .flags = {.modal = true},
            .controls = {
                rt::progress("?PROGRESS:THERMOMETER", 0, 100),
                rt::label("?PROGRESS:USERSTRING", ""),
                rt::label("?PROGRESS:PCTTEXT", "0% Completed"),
                rt::button("?PROGRESS:CANCEL", "Cancel"),
            }};
}

ProgressWindow::ProgressWindow(std::string procedure, std::string caption, Work work)
    : spec_(processWindow(std::move(procedure), std::move(caption))), work_(std::move(work)) {}

void ProgressWindow::showText(const std::string& text) {
    // Kept even while the window is not open, so that init can show text given earlier.
    text_ = text;
    if (response() == Response::None && open_)
        window().setText("?PROGRESS:USERSTRING", text_);
}

void ProgressWindow::setCaption(std::string caption) {
    spec_.caption = caption;
    if (open_)
        window().setCaption(std::move(caption));
}

void ProgressWindow::init() {
    WindowManager::init();
    open_ = true;
    window().setText("?PROGRESS:USERSTRING", text_);
    showProgress(0);
}

void ProgressWindow::kill() {
    // Cleared before the base class ends the window, so showText and setCaption no longer reach
    // for it.
    open_ = false;
    WindowManager::kill();
}

void ProgressWindow::takeWindowEvent(const rt::Event& event) {
    if (!event.is(rt::event::Timer)) {
        WindowManager::takeWindowEvent(event);
        return;
    }
    // Once a response is set, a further tick must not start more work.
    if (response() != Response::None)
        return;
    const ProgressStep step = work_();
    if (step.percent)
        showProgress(std::clamp(*step.percent, 0, 100));
    if (step.done) {
        // The last step may carry no percentage, so the display is brought to 100 here.
        showProgress(100);
        finish(Response::Completed);
    }
}

void ProgressWindow::takeAccepted(const rt::Event& event) {
    if (event.useName == "?PROGRESS:CANCEL")
        finish(Response::Cancelled);
}

void ProgressWindow::takeCloseEvent(const rt::Event&) {
    // finish sets its response before asking to close, so a completed run is not turned into a
    // cancelled one.
    if (response() == Response::None)
        setResponse(Response::Cancelled);
}

void ProgressWindow::showProgress(int percent) {
    window().setValue("?PROGRESS:THERMOMETER", std::to_string(percent));
    window().setText("?PROGRESS:PCTTEXT", std::to_string(percent) + "% Completed");
}

void ProgressWindow::finish(Response response) {
    setResponse(response);
    window().requestClose(rt::CloseReason::Button);
}

} // namespace fw
