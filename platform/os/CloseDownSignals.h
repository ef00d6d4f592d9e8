// The program asked to end from outside: the service manager stops it (SIGTERM), the desktop session ends
// (SIGHUP, or SIGTERM as the session's processes are ended), the user presses Ctrl+C in its terminal (SIGINT)
// or the machine is about to shut down. Each becomes one call of the handler, on a thread of the watcher's
// own, so the program closes its windows and saves its state instead of dying in the middle of a write.
#pragma once

#include <functional>
#include <memory>
#include <string>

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

// The machine about to shut down or restart, as logind announces it on the system bus (or on the bus at the
// address given). Without a bus it is logged once and never calls.
std::unique_ptr<CloseDownSignals> makeLogindShutdownWatch(std::string busAddress = {});

} // namespace os
