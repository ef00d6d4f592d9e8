// What a test's windows and threads did, in order, written from any runtime thread.
#pragma once

#include <algorithm>
#include <mutex>
#include <string>
#include <vector>

namespace testing_support {

// Entries keep the order in which add got the lock. Every method takes the mutex, so a test can
// look while other threads still write.
class Journal {
public:
    void add(std::string line) {
        std::lock_guard lock(mutex_);
        lines_.push_back(std::move(line));
    }
    // Returns a copy, which later calls of add or clear cannot change under the caller.
    std::vector<std::string> lines() const {
        std::lock_guard lock(mutex_);
        return lines_;
    }
    bool has(const std::string& line) const {
        std::lock_guard lock(mutex_);
        return std::find(lines_.begin(), lines_.end(), line) != lines_.end();
    }
    // Counts whole lines equal to the given one, not lines containing it.
    int count(const std::string& line) const {
        std::lock_guard lock(mutex_);
        return static_cast<int>(std::count(lines_.begin(), lines_.end(), line));
    }
    void clear() {
        std::lock_guard lock(mutex_);
        lines_.clear();
    }

private:
    mutable std::mutex mutex_;
    std::vector<std::string> lines_;
};

} // namespace testing_support
