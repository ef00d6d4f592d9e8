// Hot keys for tests: remembers what is held, refuses the combinations a test says another program holds,
// and presses a key on request as the desktop would.
#pragma once

#include "platform/os/GlobalHotKeys.h"

#include <algorithm>
#include <mutex>
#include <vector>

namespace os::testing {

class FakeGlobalHotKeys final : public os::GlobalHotKeys {
public:
    bool add(const HotKey& key) override {
        std::lock_guard lock(mutex_);
        const auto sameKeys = [&](const HotKey& other) {
            return other.virtualKey == key.virtualKey && other.alt == key.alt && other.ctrl == key.ctrl &&
                   other.shift == key.shift;
        };
        if (std::any_of(takenElsewhere.begin(), takenElsewhere.end(), sameKeys) ||
            std::any_of(held_.begin(), held_.end(), sameKeys))
            return false;
        held_.push_back(key);
        return true;
    }
    void removeAll() override {
        std::lock_guard lock(mutex_);
        held_.clear();
    }
    void onPressed(std::function<void(int)> pressed) override {
        std::lock_guard lock(mutex_);
        pressed_ = std::move(pressed);
    }

    std::vector<HotKey> held() const {
        std::lock_guard lock(mutex_);
        return held_;
    }
    // The user pressed a combination: the held key with it is reported; false when none is held.
    bool press(int virtualKey, bool alt, bool ctrl, bool shift) {
        std::function<void(int)> pressed;
        int number = 0;
        {
            std::lock_guard lock(mutex_);
            const auto found = std::find_if(held_.begin(), held_.end(), [&](const HotKey& key) {
                return key.virtualKey == virtualKey && key.alt == alt && key.ctrl == ctrl &&
                       key.shift == shift;
            });
            if (found == held_.end() || !pressed_)
                return false;
            pressed = pressed_;
            number = found->number;
        }
        pressed(number);
        return true;
    }

    std::vector<HotKey> takenElsewhere; // set before the keys are added

private:
    mutable std::mutex mutex_;
    std::vector<HotKey> held_;
    std::function<void(int)> pressed_;
};

} // namespace os::testing
