/*
 * Mirrors what the runtime reports, so a test can read windows and answer dialogs from its own
 * thread. Each callback updates the mirror under one mutex; those that a waiter may depend on then
 * notify changed_, and the wait functions test their condition again. Dialogs and answers meet in
 * two queues, whichever comes first waiting for the other. A dialog is answered with the mutex
 * released.
 */
#include "platform/runtime/testing/DriverView.h"

#include "platform/runtime/Threads.h"
#include "platform/runtime/testing/TestDriver.h"

#include <gtest/gtest.h>

namespace rt {

void DriverView::windowOpened(const WindowState& window) {
    {
        std::lock_guard lock(mutex_);
        // Openings count from 1, so the starting order 0 in newestOpenLocked loses to every
        // window. The first showing is how the window opened.
        windows_[window.id] = Mirror{window, true, ++openings_, {{window.flags.hidden, window.minimised}}};
    }
    changed_.notify_all();
}

void DriverView::windowChanged(const WindowState& window, WindowProperty property) {
    {
        std::lock_guard lock(mutex_);
        if (auto found = windows_.find(window.id); found != windows_.end()) {
            copyProperty(property, window, found->second.state);
            // Only these two properties add a showing, and repeats are kept.
            if (property == WindowProperty::Flags || property == WindowProperty::Minimised)
                found->second.showings.push_back({window.flags.hidden, window.minimised});
        }
    }
    changed_.notify_all();
}

void DriverView::controlChanged(const WindowState& window, const Control& control, ControlProperty property) {
    {
        std::lock_guard lock(mutex_);
        if (auto found = windows_.find(window.id); found != windows_.end()) {
            if (Control* copy = found->second.state.find(control.number)) {
                copyProperty(property, control, *copy);
            }
        }
    }
    changed_.notify_all();
}

void DriverView::windowClosed(const WindowState& window) {
    {
        std::lock_guard lock(mutex_);
        if (auto found = windows_.find(window.id); found != windows_.end()) {
            // Marked rather than erased, so read and showings still work after closing.
            found->second.open = false;
        }
    }
    changed_.notify_all();
}

void DriverView::showDialog(std::shared_ptr<DialogCall> call) {
    std::optional<DialogAnswer> answer;
    {
        std::lock_guard lock(mutex_);
        // Recorded on both paths, so dialogs() also lists those answered from the queue.
        asked_.push_back(call->request());
        if (!queuedAnswers_.empty()) {
            answer = std::move(queuedAnswers_.front());
            queuedAnswers_.pop_front();
        } else {
            pending_.push_back(call);
        }
    }
    // Done after the lock is gone, since an answer may let code run straight back into this view,
    // whose mutex is not recursive.
    if (answer) {
        call->answer(std::move(*answer));
    }
    changed_.notify_all();
}

void DriverView::clipboardChanged(const std::string& text) {
    // No notify here: no wait condition looks at the clipboard.
    std::lock_guard lock(mutex_);
    clipboard_.push_back(text);
}

bool DriverView::read(WindowId id, const std::function<void(const WindowState&, bool)>& reader) const {
    std::lock_guard lock(mutex_);
    const auto found = windows_.find(id);
    if (found == windows_.end()) {
        return false;
    }
    // Runs under the lock, so a reader must not call this view again, nor keep the reference after
    // it returns.
    reader(found->second.state, found->second.open);
    return true;
}

std::vector<WindowShowing> DriverView::showings(WindowId id) const {
    std::lock_guard lock(mutex_);
    const auto found = windows_.find(id);
    return found == windows_.end() ? std::vector<WindowShowing>{} : found->second.showings;
}

WindowId DriverView::waitForOpen(const std::function<bool(const WindowState&)>& match) {
    std::unique_lock lock(mutex_);
    WindowId id = 0;
    changed_.wait_for(lock, timeout_, [&] {
        // Set on each wake-up, so after a timeout it is still 0 from the last failed try.
        id = newestOpenLocked(match);
        return id != 0;
    });
    return id;
}

bool DriverView::waitForClose(WindowId id) {
    std::unique_lock lock(mutex_);
    return changed_.wait_for(lock, timeout_, [&] {
        const auto found = windows_.find(id);
        // An id never seen counts as closed.
        return found == windows_.end() || !found->second.open;
    });
}

WindowId DriverView::newestOpenLocked(const std::function<bool(const WindowState&)>& match) const {
    WindowId newest = 0;
    std::uint64_t newestOrder = 0;
    for (const auto& [id, mirror] : windows_) {
        // The opening order decides, not the id; match runs last and under the lock.
        if (mirror.open && mirror.order > newestOrder && match(mirror.state)) {
            newest = id;
            newestOrder = mirror.order;
        }
    }
    return newest;
}

WindowId DriverView::newestOpen(const std::function<bool(const WindowState&)>& match) const {
    std::lock_guard lock(mutex_);
    return newestOpenLocked(match);
}

std::vector<WindowId> DriverView::openIds() const {
    std::lock_guard lock(mutex_);
    std::vector<WindowId> ids;
    for (const auto& [id, mirror] : windows_) {
        if (mirror.open) {
            ids.push_back(id);
        }
    }
    return ids;
}

std::shared_ptr<DialogCall> DriverView::takeDialog() {
    std::unique_lock lock(mutex_);
    // Null after the timeout does not fail the test; the caller decides what it means.
    if (!changed_.wait_for(lock, timeout_, [this] { return !pending_.empty(); })) {
        return nullptr;
    }
    auto call = pending_.front();
    pending_.pop_front();
    return call;
}

// An answer given before its dialog is stored and used once, first in first out; otherwise the
// oldest waiting dialog gets it at once.
void DriverView::queueAnswer(DialogAnswer answer) {
    std::shared_ptr<DialogCall> waiting;
    {
        std::lock_guard lock(mutex_);
        if (pending_.empty()) {
            queuedAnswers_.push_back(std::move(answer));
            return;
        }
        waiting = pending_.front();
        pending_.pop_front();
    }
    waiting->answer(std::move(answer));
}

std::vector<DialogRequest> DriverView::dialogs() const {
    std::lock_guard lock(mutex_);
    return asked_;
}

void DriverView::waitCursor(bool wait) {
    const std::lock_guard lock(mutex_);
    waitCursor_.push_back(wait);
}

std::vector<bool> DriverView::waitCursorHistory() const {
    const std::lock_guard lock(mutex_);
    return waitCursor_;
}

std::vector<std::string> DriverView::clipboardHistory() const {
    std::lock_guard lock(mutex_);
    return clipboard_;
}

void DriverView::answerPendingWithDefaults() {
    std::deque<std::shared_ptr<DialogCall>> calls;
    {
        std::lock_guard lock(mutex_);
        // Swapping empties the queue in one step, so no dialog is answered here and also handed
        // out by takeDialog.
        calls.swap(pending_);
    }
    for (const auto& call : calls) {
        call->answer(defaultAnswer(call->request()));
    }
}

void DriverView::unknownControl(const WindowState& window, std::string_view useName) {
    fail("Window " + window.procedure + " has no control " + std::string(useName));
}

void DriverView::fail(const std::string& message) {
    ADD_FAILURE() << message;
}

bool DriverView::settle() const {
    if (waitAllIdle(timeout_)) {
        return true;
    }
    fail("Runtime threads still busy after " + std::to_string(timeout_.count()) + " ms");
    return false;
}

ScreenSize DriverView::screenSize() const {
    return kDriverScreen;
}

FontMetrics DriverView::fontMetrics(const Font&) const {
    return kDriverFontMetrics;
}

} // namespace rt
