/*
 * Starts detached OS threads, runs each procedure between its hooks, and lets others query or wait
 * for them. start registers a state and hands a heap block to the new thread; runThread installs
 * that state, runs start hooks, procedure and end hooks, and leaves the registry before it
 * signals. The end comes in two steps, accepting off and later finished on, so isRunning can turn
 * false while waitForEnd still waits. Waiters judge by the registry and the states; the signals
 * only tell them to look again.
 */
#include "platform/runtime/Threads.h"

#include "platform/core/ProgramLog.h"
#include "platform/runtime/ThreadState.h"
#include "platform/runtime/TimerClock.h"

#include <pthread.h>
#include <unistd.h>

#include <algorithm>
#include <exception>
#include <mutex>
#include <utility>
#include <vector>

namespace rt {
namespace {

// Either hook may be empty. An empty start hook counts as run, so its end hook is still called.
struct HookPair {
    HookId id = 0;
    ThreadHook onStart;
    ThreadHook onEnd;
};

struct Hooks {
    std::mutex mutex;
    std::vector<HookPair> pairs;
    HookId lastId = 0;
};

Hooks& hooks() {
    static Hooks& instance = *new Hooks; // never destroyed: threads may end during exit
    return instance;
}

// Returns a copy, so hooks run without this lock held and may themselves add or remove hooks. A
// later change does not reach a thread that has already taken its copy.
std::vector<HookPair> hooksNow() {
    auto& h = hooks();
    std::lock_guard lock(h.mutex);
    return h.pairs;
}

struct StartBlock {
    std::shared_ptr<detail::ThreadState> state;
    Procedure procedure;
    std::string param1;
    std::string param2;
};

std::string describeFailure(std::exception_ptr failure) {
    try {
        std::rethrow_exception(std::move(failure));
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "unknown error";
    }
}

void logFailure(ThreadNumber number, std::string_view where, std::exception_ptr failure) {
    core::writeLog("Thread " + std::to_string(number) + ": " + std::string(where) +
                   " failed: " + describeFailure(std::move(failure)));
}

void runThread(StartBlock& block) {
    const ThreadNumber number = block.state->number;
    // Set before the hooks run, so that currentThread and closingDown work inside them.
    detail::setCurrentState(block.state);

    std::vector<HookPair> started;
    for (auto& pair : hooksNow()) {
        try {
            if (pair.onStart) {
                pair.onStart(number);
            }
            // Reached only when onStart returned normally: a start hook that throws gets no end
            // call, but the procedure runs all the same.
            started.push_back(std::move(pair));
        } catch (...) {
            logFailure(number, "start hook", std::current_exception());
        }
    }

    try {
        block.procedure(block.param1, block.param2);
    } catch (...) {
        logFailure(number, "procedure", std::current_exception());
    }
    block.procedure = nullptr; // what the procedure captured goes with it

    {
        // Both changes happen under one lock, so nobody holding it sees a thread that has stopped
        // accepting with events still queued.
        std::lock_guard lock(block.state->mutex);
        block.state->accepting = false;
        block.state->queue.clear();
    }

    for (auto pair = started.rbegin(); pair != started.rend(); ++pair) {
        try {
            if (pair->onEnd) {
                pair->onEnd(number);
            }
        } catch (...) {
            logFailure(number, "end hook", std::current_exception());
        }
    }

    {
        std::lock_guard lock(block.state->mutex);
        block.state->finished = true;
    }
    // The registry entry must go before noteEnded, because waitForEnd tests for its absence and
    // would otherwise sleep on to its deadline. The block still holds the state, so clearing the
    // current pointer does not destroy it.
    detail::forgetThread(number);
    detail::setCurrentState(nullptr);
    detail::noteIdle();
    detail::noteEnded();
}

void* threadEntry(void* argument) {
    std::unique_ptr<StartBlock> block(static_cast<StartBlock*>(argument));
    runThread(*block);
    return nullptr;
}

std::size_t stackSizeFor(std::size_t hint) {
    const long page = sysconf(_SC_PAGESIZE);
    const std::size_t pageSize = page > 0 ? static_cast<std::size_t>(page) : 4096;
    const std::size_t wanted = std::max(hint, kMinimumStack);
    // Rounds up to whole pages. With 4096-byte pages a hint of 25000 is first raised to 1048576,
    // already a multiple, while 1048577 becomes 1052672.
    return (wanted + pageSize - 1) / pageSize * pageSize;
}

} // namespace

ThreadNumber start(Procedure procedure, std::size_t stackHint, std::string param1, std::string param2) {
    // Registered before the OS thread exists, so the number can be found as soon as start returns;
    // the failure path below has to undo this.
    auto state = detail::registerNewThread();
    const ThreadNumber number = state->number;
    auto block = std::make_unique<StartBlock>(
        StartBlock{state, std::move(procedure), std::move(param1), std::move(param2)});

    pthread_attr_t attributes;
    pthread_attr_init(&attributes);
    pthread_attr_setdetachstate(&attributes, PTHREAD_CREATE_DETACHED);
    int result = pthread_attr_setstacksize(&attributes, stackSizeFor(stackHint));
    pthread_t handle{};
    if (result == 0) {
        // Ownership stays here until creation is known to have succeeded, so a refused thread does
        // not leak the block.
        result = pthread_create(&handle, &attributes, threadEntry, block.get());
    }
    pthread_attr_destroy(&attributes);

    if (result != 0) {
        core::writeLog("Thread " + std::to_string(number) + " could not be started (error " +
                       std::to_string(result) + ")");
        {
            // Another thread may already hold this state through allThreads; the flags make it
            // count as ended there too.
            std::lock_guard lock(state->mutex);
            state->accepting = false;
            state->finished = true;
        }
        detail::forgetThread(number);
        detail::noteIdle();
        detail::noteEnded();
        return 0;
    }
    block.release(); // the thread owns it now
    return number;
}

ThreadNumber start(SimpleProcedure procedure, std::size_t stackHint) {
    return start([procedure = std::move(procedure)](const std::string&, const std::string&) { procedure(); },
                 stackHint);
}

ThreadNumber currentThread() {
    const auto* state = detail::currentState();
    return state ? state->number : 0;
}

bool isRunning(ThreadNumber thread) {
    const auto state = detail::findThread(thread);
    if (!state) {
        return false;
    }
    std::lock_guard lock(state->mutex);
    return state->accepting;
}

bool closingDown() {
    auto* state = detail::currentState();
    if (!state)
        return false;
    std::lock_guard lock(state->mutex);
    return state->closingDown;
}

std::vector<ThreadNumber> runningThreads() {
    std::vector<ThreadNumber> numbers;
    for (const auto& state : detail::allThreads()) {
        std::lock_guard lock(state->mutex);
        if (state->accepting) {
            numbers.push_back(state->number);
        }
    }
    // The registry is an unordered map, so sorting by number restores the order of start.
    std::sort(numbers.begin(), numbers.end());
    return numbers;
}

std::vector<ThreadNumber> unendedThreads() {
    std::vector<ThreadNumber> numbers;
    for (const auto& state : detail::allThreads()) {
        numbers.push_back(state->number);
    }
    std::sort(numbers.begin(), numbers.end());
    return numbers;
}

bool waitForEnd(ThreadNumber thread, std::chrono::milliseconds timeout) {
    // A thread's end is always followed by noteEnded, so the wait sleeps until then: a program body that waits
    // for hours in the tray does not wake to look, neither every few milliseconds nor at each tick of Main.
    return detail::waitForEndNewsUntil(std::chrono::steady_clock::now() + timeout,
                                        [thread] { return detail::findThread(thread) == nullptr; });
}

namespace {

bool threadIdle(detail::ThreadState& state, std::int64_t timerNow) {
    std::lock_guard lock(state.mutex);
    return state.idleLocked(timerNow);
}

} // namespace

bool waitIdle(ThreadNumber thread, std::chrono::milliseconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        const auto state = detail::findThread(thread);
        // A number not in the registry, whether ended or never given out, counts as idle at once.
        if (!state || threadIdle(*state, timerClock()->now())) {
            return true;
        }
        if (std::chrono::steady_clock::now() >= deadline) {
            return false;
        }
        detail::waitForIdleNews(std::chrono::milliseconds(2));
    }
}

bool waitAllIdle(std::chrono::milliseconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        // The count is read before the looks. If thread 1 is seen idle, then thread 2 posts to it
        // and goes idle itself, both looks say idle, but the count has moved and the round is
        // repeated.
        const auto before = detail::activityCount();
        const auto timerNow = timerClock()->now();
        const auto threads = detail::allThreads();
        const bool allIdle = std::all_of(threads.begin(), threads.end(),
                                         [&](const auto& state) { return threadIdle(*state, timerNow); });
        if (allIdle && before == detail::activityCount()) {
            return true;
        }
        if (std::chrono::steady_clock::now() >= deadline) {
            return false;
        }
        detail::waitForIdleNews(std::chrono::milliseconds(2));
    }
}

HookId addThreadHooks(ThreadHook onStart, ThreadHook onEnd) {
    auto& h = hooks();
    std::lock_guard lock(h.mutex);
    h.pairs.push_back({++h.lastId, std::move(onStart), std::move(onEnd)});
    return h.lastId;
}

void removeThreadHooks(HookId id) {
    auto& h = hooks();
    std::lock_guard lock(h.mutex);
    std::erase_if(h.pairs, [id](const HookPair& pair) { return pair.id == id; });
}

ScopedThreadHooks::ScopedThreadHooks(ThreadHook onStart, ThreadHook onEnd)
    : id_(addThreadHooks(std::move(onStart), std::move(onEnd))) {}

ScopedThreadHooks::~ScopedThreadHooks() {
    // Threads already running keep their copies, so the end hook may still be called after this;
    // what it captures must outlive those threads.
    removeThreadHooks(id_);
}

} // namespace rt
