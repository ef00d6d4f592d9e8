// The clock that window timers run on: a monotonic count of microseconds (window timers are set in
// hundredths, a tick may be put just after a given moment), apart from the program's date-and-time clock so
// that a change of the desktop's time or daylight saving never stops or floods a timer. Tests install a
// manual one and move it; moving it wakes every runtime thread, so a timer that fell due fires at once
// without any real waiting.
#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>

namespace rt {

class TimerClock {
public:
    virtual ~TimerClock() = default;
    virtual std::int64_t now() const = 0; // microseconds from an arbitrary start
    // How long to sleep in real time for the clock to move by the given microseconds; nullopt = until woken.
    virtual std::optional<std::chrono::microseconds> realWait(std::int64_t microseconds) const = 0;
};

inline constexpr std::int64_t kTimerMicrosecondsPerHundredth = 10000;

class SteadyTimerClock final : public TimerClock {
public:
    std::int64_t now() const override;
    std::optional<std::chrono::microseconds> realWait(std::int64_t microseconds) const override;
};

class ManualTimerClock final : public TimerClock {
public:
    std::int64_t now() const override;
    std::optional<std::chrono::microseconds> realWait(std::int64_t microseconds) const override;
    void advance(std::int64_t hundredths); // and wakes every runtime thread to look at its timers

private:
    mutable std::mutex mutex_;
    std::int64_t now_ = 0;
};

// Replaces the timer clock; returns the previous one so a caller can put it back.
std::shared_ptr<const TimerClock> installTimerClock(std::shared_ptr<const TimerClock> clock);
std::shared_ptr<const TimerClock> timerClock();

} // namespace rt
