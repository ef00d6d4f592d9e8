// The program asked to end from outside: the service manager stops it (SIGTERM), the desktop session ends
// (SIGHUP, or SIGTERM as the session's processes are ended) or the user presses Ctrl+C in its terminal
// (SIGINT). Each becomes one call of the handler, on a thread of the watcher's own, so the program closes its
// windows and saves its state instead of dying in the middle of a write.
#pragma once

#include <functional>
#include <memory>

namespace os {

class CloseDownSignals {
public:
    virtual ~CloseDownSignals() = default;
    // Calls the handler once for each request from now on.
    virtual void watch(std::function<void()> closeDown) = 0;
};

// Blocks the three signals for the calling thread and every thread it starts afterwards, so make it before
// any other thread; the signals' old handling comes back when the watcher goes.
std::unique_ptr<CloseDownSignals> makeCloseDownSignals();

} // namespace os
