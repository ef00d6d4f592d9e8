// The thread that keeps the last two windows the user worked in, looking three times a second.
#pragma once

#include "libs/keystroker/ForegroundHistory.h"

#include <condition_variable>
#include <mutex>
#include <thread>

namespace keystroker {

class WindowTracker {
public:
    // Starts the thread; it ends at once when there is no X display.
    explicit WindowTracker(ForegroundHistory& history);
    // Stops the thread and waits for it, so it never runs on in code that is being unloaded.
    ~WindowTracker();
    WindowTracker(const WindowTracker&) = delete;
    WindowTracker& operator=(const WindowTracker&) = delete;

private:
    void run();

    ForegroundHistory& history_;
    std::mutex mutex_;
    std::condition_variable wake_;
    bool stopping_ = false;
    std::thread thread_;
};

} // namespace keystroker
