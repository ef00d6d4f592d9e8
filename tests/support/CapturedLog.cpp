/*
 * Swaps the program's log sink for one that stores each line under a mutex, and puts the former
 * sink back at destruction.
 */
#include "tests/support/CapturedLog.h"

#include <algorithm>

namespace testing_support {

// previous_ is the last member, so the mutex and the list exist before the sink can be called.
CapturedLog::CapturedLog()
    : previous_(core::installLogSink([this](std::string_view line) {
          std::lock_guard lock(mutex_);
          lines_.emplace_back(line);
      })) {}

CapturedLog::~CapturedLog() {
    core::installLogSink(previous_);
}

std::vector<std::string> CapturedLog::lines() const {
    std::lock_guard lock(mutex_);
    return lines_;
}

bool CapturedLog::contains(const std::string& part) const {
    std::lock_guard lock(mutex_);
    return std::any_of(lines_.begin(), lines_.end(),
                       [&](const std::string& line) { return line.find(part) != std::string::npos; });
}

} // namespace testing_support
