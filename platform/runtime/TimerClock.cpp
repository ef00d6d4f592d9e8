/*
 * Supplies the clock that timers run on: the steady clock by default, or one moved by hand.
 * Installing a clock or advancing a manual one wakes all threads, because what is due may have
 * changed. Clocks are handed out as shared pointers, so a replaced one lives on for whoever still
 * uses it.
 */
#include "platform/runtime/TimerClock.h"

#include "platform/runtime/ThreadState.h"

#include <utility>

namespace rt {
namespace {

// Never destroyed: runtime threads may still be waiting on their timers during exit.
struct Installed {
    std::mutex mutex;
    std::shared_ptr<const TimerClock> clock = std::make_shared<SteadyTimerClock>();
};
Installed& installed() {
    static Installed& instance = *new Installed;
    return instance;
}

} // namespace

std::int64_t SteadyTimerClock::now() const {
    const auto sinceStart = std::chrono::steady_clock::now().time_since_epoch();
    return std::chrono::duration_cast<std::chrono::microseconds>(sinceStart).count();
}

std::optional<std::chrono::microseconds> SteadyTimerClock::realWait(std::int64_t microseconds) const {
    return std::chrono::microseconds(microseconds);
}

std::int64_t ManualTimerClock::now() const {
    std::lock_guard lock(mutex_);
    return now_;
}

std::optional<std::chrono::microseconds> ManualTimerClock::realWait(std::int64_t) const {
    return std::nullopt;
}

void ManualTimerClock::advance(std::int64_t hundredths) {
    {
        std::lock_guard lock(mutex_);
        now_ += hundredths * kTimerMicrosecondsPerHundredth;
    }
    // Called after the lock is released, so a woken thread can read the new time without waiting
    // for it.
    detail::wakeAllThreads();
}

std::shared_ptr<const TimerClock> installTimerClock(std::shared_ptr<const TimerClock> clock) {
    {
        auto& i = installed();
        std::lock_guard lock(i.mutex);
        // The swap leaves the previous clock in the parameter, which is returned so the caller can
        // reinstall it.
        std::swap(i.clock, clock);
    }
    detail::wakeAllThreads();
    return clock;
}

std::shared_ptr<const TimerClock> timerClock() {
    auto& i = installed();
    std::lock_guard lock(i.mutex);
    return i.clock;
}

} // namespace rt
