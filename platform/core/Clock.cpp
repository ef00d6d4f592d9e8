/*
 * Hands date and time requests to whichever clock is installed, the machine's local time until
 * another is put in. The free functions take a shared copy of the clock under the lock and read it
 * after letting go, so a swap meanwhile cannot destroy the clock being read. today() and clock()
 * each read anew, so a caller that needs a matching pair takes both from one now().
 */
#include "platform/core/Clock.h"

#include <chrono>
#include <ctime>
#include <mutex>

namespace core {
namespace {

std::mutex clockMutex;
std::shared_ptr<const Clock>& installedClock() {
    static std::shared_ptr<const Clock> clock = std::make_shared<SystemClock>();
    return clock;
}

std::shared_ptr<const Clock> currentClock() {
    std::lock_guard lock(clockMutex);
    return installedClock();
}

} // namespace

PreciseDateTime SystemClock::preciseNow() const {
    const auto t = std::chrono::system_clock::now();
    const std::time_t secs = std::chrono::system_clock::to_time_t(t);
    std::tm local{};
    localtime_r(&secs, &local);
    const auto sinceSecond = std::chrono::duration_cast<std::chrono::microseconds>(
        t - std::chrono::system_clock::from_time_t(secs));
    constexpr std::chrono::microseconds kHundredth{10000};
    const int hundredths = static_cast<int>(sinceSecond / kHundredth);
    // A leap second, reported as 60, counts as 59. With 123456 microseconds into the second,
    // hundredths is 12 and 3456 microseconds remain.
    return {{makeDate(local.tm_mon + 1, local.tm_mday, local.tm_year + 1900),
             makeTime(local.tm_hour, local.tm_min, local.tm_sec > 59 ? 59 : local.tm_sec, hundredths)},
            sinceSecond % kHundredth};
}

ManualClock::ManualClock(DateTime start) : at_(start) {}

DateTime ManualClock::now() const {
    std::lock_guard lock(mutex_);
    return at_;
}

void ManualClock::set(DateTime at) {
    std::lock_guard lock(mutex_);
    at_ = at;
}

void ManualClock::advance(std::int64_t hundredths) {
    std::lock_guard lock(mutex_);
    at_ = addHundredths(at_, hundredths);
}

std::shared_ptr<const Clock> installClock(std::shared_ptr<const Clock> clock) {
    std::lock_guard lock(clockMutex);
    std::swap(installedClock(), clock);
    return clock;
}

DateTime now() {
    return currentClock()->now();
}
PreciseDateTime preciseNow() {
    return currentClock()->preciseNow();
}
DayNumber today() {
    return now().date;
}
TimeValue clock() {
    return now().time;
}

} // namespace core
