/*
 * A background thread with an X connection of its own samples the active window into the shared
 * history until the destructor raises a flag and joins it.
 */
#include "libs/keystroker/WindowTracker.h"

#include "libs/keystroker/WindowRules.h"
#include "libs/keystroker/X11Connection.h"
#include "libs/keystroker/X11Desktop.h"

#include <chrono>
#include <system_error>

namespace keystroker {

namespace {

constexpr std::chrono::milliseconds kPeriod{333};

} // namespace

WindowTracker::WindowTracker(ForegroundHistory& history) : history_(history) {
    try {
        // Started in the constructor's body, when the members that run() uses already exist.
        thread_ = std::thread([this] { run(); });
    } catch (const std::system_error&) {
        // Without the thread, window 1 just means the focused window; loading must not fail over it.
    }
}

WindowTracker::~WindowTracker() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    if (thread_.joinable())
        thread_.join();
}

void WindowTracker::run() {
    const auto connection = X11Connection::open();
    if (!connection)
        return;
    X11Desktop desktop(connection->display());
    std::unique_lock lock(mutex_);
    while (!stopping_) {
        // The mutex guards only stopping_, so it is not held across the X requests.
        lock.unlock();
        {
            ErrorTrap trap(connection->display());
            TrackForegroundWindow(desktop, history_);
        }
        lock.lock();
        // The predicate catches a stop raised during the look, whose notification came before this
        // thread was waiting.
        wake_.wait_for(lock, kPeriod, [this] { return stopping_; });
    }
}

} // namespace keystroker
