// A daily alarm typed into a new alarm's form as a user does, for the next minute it can be typed in for.
#pragma once

#include "platform/core/Clock.h"
#include "platform/core/Picture.h"
#include "tests/desktop/PrivateDesktop.h"

#include <chrono>
#include <ctime>
#include <string>
#include <thread>

namespace desktop_test {

struct LocalMinute {
    int hour = 0;
    int minute = 0;
};

// The minute of the local clock an alarm typed in now can be set for: the next one, or the one after when the
// next is too close to be typed in time (`typing` is how long the user takes to the form's Post). Near
// midnight it waits for the new day, so the alarm stays on the day the form primes.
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

// Into the simple page of a new alarm's form on a 24-hour clock, which starts in its note: the note, then
// today's date four stops before it (the form primes tomorrow once its hour ahead is past midnight), the time
// after the date's calendar button, then the recurrence the next stop after the note (the count beside it
// waits, disabled, for a recurrence). Returns the minute typed.
inline LocalMinute typeDailyAlarm(const PrivateDesktop& desktop, const std::string& note) {
    desktop.type(note);
    const LocalMinute at = minuteDueSoon();
    desktop.keys("shift+Tab shift+Tab shift+Tab shift+Tab ctrl+a");
    desktop.type(core::Picture("@D17").format(core::today()));
    desktop.keys("Tab Tab ctrl+a");
    desktop.type(std::to_string(at.hour));
    desktop.keys("Tab ctrl+a");
    desktop.type(std::to_string(at.minute));
    desktop.keys("Tab Tab");
    desktop.type("Days");
    return at;
}

} // namespace desktop_test
