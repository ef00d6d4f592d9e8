// Runtime threads: every window procedure runs on one, and they meet only through posted events.
//
//   rt::ThreadNumber t = rt::start(ShowSnooze, 25000, "42");   // procedure, stack hint, parameters
//
// A runtime thread is a real OS thread with a stack of at least 1 MiB (the hint only raises it) and an
// event queue. Thread numbers count up from 1 and are never reused; the first thread started (the
// program body) is thread 1. On each thread the start hooks run before the procedure and the end hooks
// after it, in reverse order; each end hook runs on exactly the threads whose start hook ran. A
// procedure that throws ends its thread with a line in the program log; the end hooks still run.
// When the procedure returns, the thread stops taking events (posts to it return false), events still
// queued are discarded, and whatever it made (its windows, its hooks' per-thread objects) is released.
#pragma once

#include "platform/runtime/Event.h"

#include <chrono>
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace rt {

inline constexpr std::size_t kMinimumStack = 1024 * 1024;

using Procedure = std::function<void(const std::string& param1, const std::string& param2)>;
using SimpleProcedure = std::function<void()>;

// Starts the procedure on a new runtime thread; returns its number, or 0 (with a log line) when the
// system refuses a thread.
ThreadNumber start(Procedure procedure, std::size_t stackHint = 0, std::string param1 = {},
                   std::string param2 = {});
ThreadNumber start(SimpleProcedure procedure, std::size_t stackHint = 0);

// The calling thread's number; 0 on a thread the runtime did not start.
ThreadNumber currentThread();

// True from start until the procedure has returned.
bool isRunning(ThreadNumber thread);

// True once a close-down has reached the calling thread: work without a window of its own stops then.
bool closingDown();

// Every thread that is still running, in order of start.
std::vector<ThreadNumber> runningThreads();
// Every thread that has not ended yet, in order of start: the running ones and those still running their end
// hooks after their procedure returned.
std::vector<ThreadNumber> unendedThreads();

// Waits until the thread has ended and its end hooks have run (true), or the timeout passed (false).
bool waitForEnd(ThreadNumber thread, std::chrono::milliseconds timeout);

// Idle: waiting for an event with none to take and no timer due, waiting for a dialog's answer, or
// ended. A thread that never reaches an accept loop or a dialog is never idle. True once idle, false
// when the timeout passed first.
bool waitIdle(ThreadNumber thread, std::chrono::milliseconds timeout);
// Every runtime thread idle at one moment, with no post, answer or start between the looks.
bool waitAllIdle(std::chrono::milliseconds timeout);

// Hooks run on the runtime thread itself with its number. Registration is process-wide; a thread runs
// the hooks registered when it started.
using ThreadHook = std::function<void(ThreadNumber)>;
using HookId = int;
HookId addThreadHooks(ThreadHook onStart, ThreadHook onEnd);
void removeThreadHooks(HookId id);

// Registers hooks for the life of a scope (a test, the store's lifetime).
class ScopedThreadHooks {
public:
    ScopedThreadHooks(ThreadHook onStart, ThreadHook onEnd);
    ~ScopedThreadHooks();
    ScopedThreadHooks(const ScopedThreadHooks&) = delete;
    ScopedThreadHooks& operator=(const ScopedThreadHooks&) = delete;

private:
    HookId id_;
};

} // namespace rt
