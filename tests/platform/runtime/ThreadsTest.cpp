/*
 * Checks the life of a runtime thread: its parameters, number and stack size, the hooks at its
 * start and end, and posts to a thread that is not running. The procedures record what they see in
 * variables captured by reference, so each test waits for the thread to end before it reads them.
 * Hooks are registered by scoped objects and run on the thread they report on.
 */
#include "platform/runtime/Threads.h"
#include "platform/runtime/testing/TestDriver.h"

#include "tests/support/CapturedLog.h"

#include <gtest/gtest.h>
#include <pthread.h>

#include <atomic>
#include <map>
#include <mutex>
#include <stdexcept>

namespace {

using namespace std::chrono_literals;

TEST(RuntimeThreads, ProcedureRunsOnANewThreadWithBothParameters) {
    rt::TestDriver driver;
    std::mutex mutex;
    std::string first;
    std::string second;
    rt::ThreadNumber seenNumber = 0;
    const rt::ThreadNumber thread = driver.start(
        [&](const std::string& p1, const std::string& p2) {
            std::lock_guard lock(mutex);
            first = p1;
            second = p2;
            seenNumber = rt::currentThread();
        },
        "0000000042", "Alarm test");
    ASSERT_TRUE(driver.waitEnded(thread));
    std::lock_guard lock(mutex);
    EXPECT_EQ(first, "0000000042");
    EXPECT_EQ(second, "Alarm test");
    EXPECT_EQ(seenNumber, thread);
    EXPECT_EQ(rt::currentThread(), 0) << "the test's own thread is no runtime thread";
}

TEST(RuntimeThreads, NumbersCountUpAndAreNeverReused) {
    rt::TestDriver driver;
    const rt::ThreadNumber first = driver.start([] {});
    // The first thread has ended before the second starts, so a freed number being handed out
    // again would show as second equal to first.
    ASSERT_TRUE(driver.waitEnded(first));
    const rt::ThreadNumber second = driver.start([] {});
    const rt::ThreadNumber third = driver.start([] {});
    EXPECT_GT(first, 0);
    EXPECT_EQ(second, first + 1);
    EXPECT_EQ(third, second + 1);
}

// Measures the stack from inside the running thread, as pthreads reports it, instead of trusting
// the hint. The local atomic is captured by reference, so the function must not return before the
// thread has ended.
std::size_t stackOfThreadStartedWith(rt::TestDriver& driver, std::size_t hint) {
    std::atomic<std::size_t> stack{0};
    const auto thread = rt::start(
        [&] {
            pthread_attr_t attributes;
            pthread_getattr_np(pthread_self(), &attributes);
            std::size_t size = 0;
            pthread_attr_getstacksize(&attributes, &size);
            // pthread_getattr_np fills in attributes that may own memory, which this releases.
            pthread_attr_destroy(&attributes);
            stack = size;
        },
        hint);
    EXPECT_TRUE(driver.waitEnded(thread));
    return stack;
}

TEST(RuntimeThreads, StackIsTheHintButAtLeastOneMebibyte) {
    rt::TestDriver driver;
    // Hints of 0 and 25000 bytes lie below the minimum and are raised to it; the third, 4 << 20 or
    // 4194304 bytes, lies above it and must be kept.
    EXPECT_GE(stackOfThreadStartedWith(driver, 0), rt::kMinimumStack);
    EXPECT_GE(stackOfThreadStartedWith(driver, 25000), rt::kMinimumStack);
    EXPECT_GE(stackOfThreadStartedWith(driver, std::size_t{4} << 20), std::size_t{4} << 20);
}

// What hooks and procedures of several threads record, under one mutex. Lines of different threads
// may mix in the order list; only the order within one thread is compared.
struct HookCounts {
    std::mutex mutex;
    std::map<rt::ThreadNumber, int> starts;
    std::map<rt::ThreadNumber, int> ends;
    std::vector<std::string> order;
};

TEST(RuntimeThreads, HooksRunOncePerThreadStartAndEndOnThatThread) {
    rt::TestDriver driver;
    HookCounts counts;
    // The first function runs at each thread's start, the second at its end. The counts are
    // declared earlier and so outlive this registration.
    rt::ScopedThreadHooks hooks(
        [&](rt::ThreadNumber n) {
            std::lock_guard lock(counts.mutex);
            EXPECT_EQ(rt::currentThread(), n);
            ++counts.starts[n];
            counts.order.push_back("start " + std::to_string(n));
        },
        [&](rt::ThreadNumber n) {
            std::lock_guard lock(counts.mutex);
            EXPECT_EQ(rt::currentThread(), n);
            ++counts.ends[n];
            counts.order.push_back("end " + std::to_string(n));
        });
    std::vector<rt::ThreadNumber> threads;
    for (int i = 0; i < 5; ++i) {
        threads.push_back(driver.start([&counts] {
            std::lock_guard lock(counts.mutex);
            counts.order.push_back("body " + std::to_string(rt::currentThread()));
        }));
    }
    for (const auto thread : threads) {
        ASSERT_TRUE(driver.waitEnded(thread));
    }
    // Taken only after all the waits: the end hooks need the same mutex, so holding it while
    // waiting would block them.
    std::lock_guard lock(counts.mutex);
    for (const auto thread : threads) {
        EXPECT_EQ(counts.starts[thread], 1);
        EXPECT_EQ(counts.ends[thread], 1);
        // Gives the position of a thread's line, or the list's size if it is missing, so a missing
        // "start" or "body" fails the comparisons below. Whole lines are compared, so thread 1
        // does not match "start 12".
        const auto at = [&](const std::string& what) {
            return std::find(counts.order.begin(), counts.order.end(), what + " " + std::to_string(thread)) -
                   counts.order.begin();
        };
        EXPECT_LT(at("start"), at("body"));
        EXPECT_LT(at("body"), at("end"));
    }
}

TEST(RuntimeThreads, EndHooksRunInReverseOrderAndAfterAFailedProcedure) {
    rt::TestDriver driver;
    testing_support::CapturedLog log;
    std::mutex mutex;
    std::vector<std::string> order;
    const auto note = [&](std::string what) {
        std::lock_guard lock(mutex);
        order.push_back(std::move(what));
    };
    // Registered first, so it starts first and ends last: relations are opened after the files and
    // closed before them.
    rt::ScopedThreadHooks outer([&](rt::ThreadNumber) { note("open files"); },
                                [&](rt::ThreadNumber) { note("close files"); });
    rt::ScopedThreadHooks inner([&](rt::ThreadNumber) { note("open relations"); },
                                [&](rt::ThreadNumber) { note("close relations"); });
    // The runtime has to catch this on the thread, as an exception leaving a thread's function
    // would end the process. It is logged, and the end hooks still run.
    const auto thread = driver.start([] { throw std::runtime_error("disk on fire"); });
    ASSERT_TRUE(driver.waitEnded(thread));
    std::lock_guard lock(mutex);
    EXPECT_EQ(order,
              (std::vector<std::string>{"open files", "open relations", "close relations", "close files"}));
    EXPECT_TRUE(log.contains("disk on fire"));
}

TEST(RuntimeThreads, PostingToAThreadThatIsNotRunningReturnsFalse) {
    rt::TestDriver driver;
    const auto ended = driver.start([] {});
    ASSERT_TRUE(driver.waitEnded(ended));
    struct Case {
        const char* what;
        rt::ThreadNumber thread;
    };
    // Numbers count up from above 0, so zero and negatives are never given out, and ended + 1000
    // lies far ahead of those in use.
    for (const Case& c :
         {Case{"ended", ended}, Case{"zero", 0}, Case{"negative", -3}, Case{"never started", ended + 1000}}) {
        EXPECT_FALSE(rt::post(rt::event::FirstUser + 1, 0, c.thread)) << c.what;
        EXPECT_FALSE(rt::press(c.thread, 1)) << c.what;
    }
    EXPECT_FALSE(rt::isRunning(ended));
}

} // namespace
