// The minute of the local clock an alarm typed in now can be set for: the next one, or the one after when
// the next is too close to be typed in time. Near midnight it waits for the new day, so the alarm stays on
// the day the form primes.
#pragma once

#include <chrono>
#include <ctime>
#include <thread>

namespace desktop_test {

struct LocalMinute {
    int hour = 0;
    int minute = 0;
};

// `typing` is how long the user takes from here to the form's Post.
inline LocalMinute minuteDueSoon(std::chrono::seconds typing = std::chrono::seconds(20)) {
    for (;;) {
        const std::time_t now = std::time(nullptr);
        std::tm local{};
        localtime_r(&now, &local);
        const int ahead = local.tm_sec + typing.count() < 60 ? 1 : 2;
        const int minutes = local.tm_hour * 60 + local.tm_min + ahead;
        if (minutes >= 24 * 60) {
            std::this_thread::sleep_for(std::chrono::seconds(61 - local.tm_sec));
            continue;
        }
        return {minutes / 60, minutes % 60};
    }
}

} // namespace desktop_test
