/*
 * Installs a manual clock, keeps the one installClock hands back, and installs that again on
 * destruction.
 */
#include "tests/support/ScopedClock.h"

namespace testing_support {

ScopedClock::ScopedClock(core::DateTime start)
    : clock_(std::make_shared<core::ManualClock>(start)), previous_(core::installClock(clock_)) {}

ScopedClock::~ScopedClock() {
    core::installClock(previous_);
}

} // namespace testing_support
