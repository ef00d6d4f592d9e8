// The user service for tests: records each request in order and answers as a test says, so no unit is ever
// written, started or removed.
#pragma once

#include "platform/os/UserService.h"

#include <mutex>
#include <vector>

namespace os::testing {

class FakeUserService final : public os::UserService {
public:
    enum class Request { Install, InstallAndStart, Remove, Status };

    ServiceResult install(bool startNow) override {
        return record(startNow ? Request::InstallAndStart : Request::Install);
    }
    ServiceResult remove() override { return record(Request::Remove); }
    ServiceResult status() override { return record(Request::Status); }

    std::vector<Request> requests() const {
        std::lock_guard lock(mutex_);
        return requests_;
    }

    ServiceResult answer{true, "belltide.service - Dalmo Zozod Vanta Task Scheduler\n   Active: active (running)"};

private:
    ServiceResult record(Request request) {
        std::lock_guard lock(mutex_);
        requests_.push_back(request);
        return answer;
    }

    mutable std::mutex mutex_;
    std::vector<Request> requests_;
};

} // namespace os::testing
