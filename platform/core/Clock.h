// The one clock the whole program reads. Nothing reads the system time directly, so tests can set it.
#pragma once

#include "platform/core/DayNumber.h"

#include <chrono>
#include <memory>
#include <mutex>

namespace core {

// The date and time with how far the clock is into its current hundredth: a timer can be put just after
// a given hundredth.
struct PreciseDateTime {
    DateTime at;
    std::chrono::microseconds intoHundredth{0};
};

class Clock {
public:
    virtual ~Clock() = default;
    virtual DateTime now() const = 0;
    // A clock that moves by whole hundredths is always at the start of one.
    virtual PreciseDateTime preciseNow() const { return {now()}; }
};

// Local date and time of the machine.
class SystemClock final : public Clock {
public:
    DateTime now() const override { return preciseNow().at; }
    PreciseDateTime preciseNow() const override;
};

// A clock that stands still until it is set or advanced; safe to move from one thread while others read.
class ManualClock final : public Clock {
public:
    explicit ManualClock(DateTime start);
    DateTime now() const override;
    void set(DateTime at);
    void advance(std::int64_t hundredths);

private:
    mutable std::mutex mutex_;
    DateTime at_;
};

// Replaces the program's clock; the previous one is returned so a caller can put it back.
std::shared_ptr<const Clock> installClock(std::shared_ptr<const Clock> clock);

DayNumber today();
TimeValue clock();
DateTime now();
PreciseDateTime preciseNow();

} // namespace core
