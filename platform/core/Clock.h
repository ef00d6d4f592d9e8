// The one clock the whole program reads. Nothing reads the system time directly, so tests can set it.
#pragma once

#include "platform/core/DayNumber.h"

#include <memory>
#include <mutex>

namespace core {

class Clock {
public:
    virtual ~Clock() = default;
    virtual DateTime now() const = 0;
};

// Local date and time of the machine.
class SystemClock final : public Clock {
public:
    DateTime now() const override;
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

} // namespace core
