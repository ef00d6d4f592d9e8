// The last two windows the user worked in, written by the tracking thread and read by any caller.
#pragma once

#include "libs/keystroker/Desktop.h"

#include <atomic>

namespace keystroker {

class ForegroundHistory {
public:
    // Previous is written first, so a reader between the two stores sees both naming the same window.
    void record(WindowId window) {
        const WindowId current = last_.load();
        if (window == current)
            return;
        previous_.store(current);
        last_.store(window);
    }

    WindowId last() const { return last_.load(); }
    WindowId previous() const { return previous_.load(); }

private:
    std::atomic<WindowId> last_{0};
    std::atomic<WindowId> previous_{0};
};

} // namespace keystroker
