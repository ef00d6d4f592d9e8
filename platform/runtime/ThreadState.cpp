/*
 * Holds the process-wide tables through which threads find each other: live thread states by
 * number, the owners of open windows, and separate signals for idleness and for ends. Lookups
 * return shared pointers, so a state outlives its removal from the registry while someone still
 * uses it. The activity counter runs beside the tables without a lock; a watcher reads it before
 * and after looking at all threads to learn whether anything moved meanwhile.
 */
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

// The runtime's globals are never destroyed: detached runtime threads may still be finishing while the
// process runs its exit handlers.
Registry& registry() {
    static Registry& instance = *new Registry;
    return instance;
}

// Shares ownership, so the raw pointer from currentState stays valid after forgetThread, until
// setCurrentState replaces it.
thread_local std::shared_ptr<ThreadState> current;

struct OpenWindows {
    std::mutex mutex;
    std::unordered_map<WindowId, ThreadNumber> threads;
};
OpenWindows& openWindows() {
    static OpenWindows& windows = *new OpenWindows;
    return windows;
}
std::atomic<WindowId> lastWindowId{0};

std::atomic<std::uint64_t> activity{0};

struct IdleNews {
    std::mutex mutex;
    std::condition_variable signal;
};
IdleNews& idleNews() {
    static IdleNews& news = *new IdleNews;
    return news;
}
IdleNews& endNews() {
    static IdleNews& news = *new IdleNews;
    return news;
}

} // namespace

bool ThreadState::idleLocked(std::int64_t timerNow) const {
    if (finished || activity == Activity::WaitingForDialog) {
        return true;
    }
    if (activity != Activity::WaitingForEvent || !queue.empty()) {
        return false;
    }
    // Only the topmost window's timer counts. One due exactly now, nextTimerAt 500 at timerNow
    // 500, already makes the thread busy.
    const bool timerDue =
        !windows.empty() && windows.back().timerPeriod > 0 && timerNow >= windows.back().nextTimerAt;
    return !timerDue;
}

std::shared_ptr<ThreadState> registerNewThread() {
    auto& r = registry();
    std::lock_guard lock(r.mutex);
    // The increment comes first, so numbers start at 1 and 0 stays free to mean no thread.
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
    auto& windows = openWindows();
    std::lock_guard lock(windows.mutex);
    windows.threads[id] = thread;
}

void forgetWindow(WindowId id) {
    auto& windows = openWindows();
    std::lock_guard lock(windows.mutex);
    windows.threads.erase(id);
}

ThreadNumber threadOfWindow(WindowId id) {
    auto& windows = openWindows();
    std::lock_guard lock(windows.mutex);
    const auto found = windows.threads.find(id);
    return found == windows.threads.end() ? 0 : found->second;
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
    auto& news = idleNews();
    std::lock_guard lock(news.mutex);
    news.signal.notify_all();
}

void waitForIdleNews(std::chrono::milliseconds atMost) {
    auto& news = idleNews();
    std::unique_lock lock(news.mutex);
    // No condition is checked here: a signal sent just before the wait is missed, and a spurious
    // wake returns early. Callers must look again for themselves each time.
    news.signal.wait_for(lock, atMost);
}

void noteEnded() {
    auto& news = endNews();
    // Taking the mutex keeps an end from falling between a waiter's look at its condition and its
    // sleep, where the signal would be lost.
    std::lock_guard lock(news.mutex);
    news.signal.notify_all();
}

bool waitForEndNewsUntil(std::chrono::steady_clock::time_point deadline, const std::function<bool()>& holds) {
    auto& news = endNews();
    std::unique_lock lock(news.mutex);
    // The condition runs with this mutex held, and waitForEnd's condition locks the registry
    // inside it. So noteEnded must not be called with the registry locked, or the two could
    // deadlock.
    return news.signal.wait_until(lock, deadline, holds);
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
