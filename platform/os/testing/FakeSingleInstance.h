// One running copy for tests: whether another copy runs is the test's to say, and a raise request from a
// later copy is one call.
#pragma once

#include "platform/os/SingleInstance.h"

#include <mutex>

namespace os::testing {

class FakeSingleInstance final : public SingleInstance {
public:
    bool claim() override { return !anotherCopyRuns; }
    bool raiseRunningCopy() override {
        ++raiseRequests;
        return anotherCopyRuns;
    }
    void onRaiseAsked(std::function<void()> raise) override {
        std::lock_guard lock(mutex_);
        raise_ = std::move(raise);
    }
    // A later copy asks this one to come forward.
    void askToRaise() {
        std::lock_guard lock(mutex_);
        if (raise_)
            raise_();
    }

    bool anotherCopyRuns = false;
    int raiseRequests = 0; // made by this copy

private:
    std::mutex mutex_;
    std::function<void()> raise_;
};

} // namespace os::testing
