#include "platform/runtime/ThreadState.h"

#include <atomic>
#include <unordered_map>

namespace rt::detail {
namespace {

struct Registry {
    std::mutex mutex;
    std::unordered_map<ThreadNumber, std::shared_ptr<ThreadState>> threads;
    ThreadNumber lastNumber = 0;
};

Registry& registry() {
    static Registry instance;
    return instance;
}

thread_local std::shared_ptr<ThreadState> current;

std::mutex windowsMutex;
std::unordered_map<WindowId, ThreadNumber>& openWindows() {
    static std::unordered_map<WindowId, ThreadNumber> windows;
    return windows;
}
std::atomic<WindowId> lastWindowId{0};

std::atomic<std::uint64_t> activity{0};
std::mutex idleMutex;
std::condition_variable idleNews;

} // namespace

bool ThreadState::idleLocked(std::int64_t timerNow) const {
    if (finished || activity == Activity::WaitingForDialog) {
        return true;
    }
    if (activity != Activity::WaitingForEvent || !queue.empty()) {
        return false;
    }
    const bool timerDue =
        !windows.empty() && windows.back().timerPeriod > 0 && timerNow >= windows.back().nextTimerAt;
    return !timerDue;
}

std::shared_ptr<ThreadState> registerNewThread() {
    auto& r = registry();
    std::lock_guard lock(r.mutex);
    auto state = std::make_shared<ThreadState>(++r.lastNumber);
    r.threads.emplace(state->number, state);
    noteActivity();
    return state;
}

std::shared_ptr<ThreadState> findThread(ThreadNumber number) {
    auto& r = registry();
    std::lock_guard lock(r.mutex);
    const auto found = r.threads.find(number);
    return found == r.threads.end() ? nullptr : found->second;
}

std::vector<std::shared_ptr<ThreadState>> allThreads() {
    auto& r = registry();
    std::lock_guard lock(r.mutex);
    std::vector<std::shared_ptr<ThreadState>> result;
    result.reserve(r.threads.size());
    for (const auto& [number, state] : r.threads) {
        result.push_back(state);
    }
    return result;
}

void forgetThread(ThreadNumber number) {
    auto& r = registry();
    std::lock_guard lock(r.mutex);
    r.threads.erase(number);
}

void registerWindow(WindowId id, ThreadNumber thread) {
    std::lock_guard lock(windowsMutex);
    openWindows()[id] = thread;
}

void forgetWindow(WindowId id) {
    std::lock_guard lock(windowsMutex);
    openWindows().erase(id);
}

ThreadNumber threadOfWindow(WindowId id) {
    std::lock_guard lock(windowsMutex);
    const auto found = openWindows().find(id);
    return found == openWindows().end() ? 0 : found->second;
}

WindowId newWindowId() {
    return ++lastWindowId;
}

ThreadState* currentState() {
    return current.get();
}

void setCurrentState(std::shared_ptr<ThreadState> state) {
    current = std::move(state);
}

void noteActivity() {
    activity.fetch_add(1, std::memory_order_acq_rel);
}

std::uint64_t activityCount() {
    return activity.load(std::memory_order_acquire);
}

void noteIdle() {
    std::lock_guard lock(idleMutex);
    idleNews.notify_all();
}

void waitForIdleNews(std::chrono::milliseconds atMost) {
    std::unique_lock lock(idleMutex);
    idleNews.wait_for(lock, atMost);
}

void wakeAllThreads() {
    noteActivity();
    for (const auto& state : allThreads()) {
        // Taking the lock orders this wake after a waiter's last look at its timers.
        { std::lock_guard lock(state->mutex); }
        state->wake.notify_all();
    }
}

} // namespace rt::detail
