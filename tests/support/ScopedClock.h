// Sets the program's clock to a manual clock for the life of a test and puts the old one back.
#pragma once

#include "platform/core/Clock.h"

#include <memory>

namespace testing_support {

class ScopedClock {
public:
    explicit ScopedClock(core::DateTime start);
    ~ScopedClock();
    ScopedClock(const ScopedClock&) = delete;
    ScopedClock& operator=(const ScopedClock&) = delete;

    void set(core::DateTime at) { clock_->set(at); }
    void advance(std::int64_t hundredths) { clock_->advance(hundredths); }

private:
    std::shared_ptr<core::ManualClock> clock_;
    std::shared_ptr<const core::Clock> previous_;
};

} // namespace testing_support
