// Inside the runtime: the state every runtime thread shares with the threads that post to it or watch it.
// Not for use outside platform/runtime.
#pragma once

#include "platform/runtime/Event.h"

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

namespace rt {
class Window;
class DialogCall;
}

namespace rt::detail {

enum class Activity { Running, WaitingForEvent, WaitingForDialog };

// One open window of the thread, as the queue needs it: its timer; and the window, for its own thread.
struct WindowEntry {
    WindowId id = 0;
    Window* window = nullptr; // touched only by the owning thread
    std::int64_t timerPeriod = 0; // microseconds of the timer clock; 0 = no timer
    std::int64_t nextTimerAt = 0; // on the timer clock
};

struct ThreadState {
    explicit ThreadState(ThreadNumber n) : number(n) {}

    const ThreadNumber number;
    std::mutex mutex; // guards everything below
    std::condition_variable wake;
    std::deque<Event> queue;
    std::vector<WindowEntry> windows; // nested on this thread, topmost last
    Activity activity = Activity::Running;
    bool accepting = true; // false once the procedure has returned
    bool finished = false; // the end hooks have run
    // A close-down reached the thread: every window on it, the ones below the top as well, is asked to
    // close, and no dialog waits for the user any more.
    bool closingDown = false;
    std::shared_ptr<DialogCall> waitingDialog; // the dialog the thread waits on, if any

    // Waiting for an event with nothing to take, waiting for a dialog's answer, or ended. Caller holds mutex.
    bool idleLocked(std::int64_t timerNow) const;
};

std::shared_ptr<ThreadState> registerNewThread();
std::shared_ptr<ThreadState> findThread(ThreadNumber number);
std::vector<std::shared_ptr<ThreadState>> allThreads();
void forgetThread(ThreadNumber number);

// Open windows by id, so input from the View finds its thread.
void registerWindow(WindowId id, ThreadNumber thread);
void forgetWindow(WindowId id);
ThreadNumber threadOfWindow(WindowId id);
WindowId newWindowId();

ThreadState* currentState();
// Tells the View of the thread's windows it has not heard of yet: the thread is about to wait.
void showWindowsOf(ThreadState& thread);
void setCurrentState(std::shared_ptr<ThreadState> state);

// Something happened that may end idleness somewhere (a post, an answer, a start).
void noteActivity();
std::uint64_t activityCount();
// A thread became idle or ended: wakes whoever waits for idleness.
void noteIdle();
// Waits for noteIdle or a short while; used by the idle waits.
void waitForIdleNews(std::chrono::milliseconds atMost);
// A thread ended (or never started): wakes whoever waits for an end. Apart from noteIdle, so that a wait
// for a thread's end does not wake each time another thread waits for its next event.
void noteEnded();
// Waits until `holds` is true, looking again at each noteEnded, or until the deadline; gives `holds()` then.
// `holds` must become true only where noteEnded follows (a thread's end), or the wait sleeps through it.
bool waitForEndNewsUntil(std::chrono::steady_clock::time_point deadline, const std::function<bool()>& holds);

// Makes every thread look at its queue and timers again (the timer clock moved).
void wakeAllThreads();

} // namespace rt::detail
