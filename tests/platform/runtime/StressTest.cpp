/*
 * Lets 32 runtime threads post events to one another and checks that none is lost, repeated or
 * reordered. The windows are all opened first; then a kGo event makes each thread post its share
 * of numbered Work events to the others. Receivers check the numbers per sender, and the test adds
 * up the counts once all threads are idle.
 */
#include "platform/runtime/Window.h"
#include "platform/runtime/testing/TestDriver.h"

#include <gtest/gtest.h>

#include <atomic>
#include <vector>

namespace {

constexpr int kThreads = 32;
constexpr int kEventsPerThread = 10000;
constexpr rt::EventNumber kWork = 1200;
constexpr rt::EventNumber kGo = 1201;

struct Work {
    int sender = 0;   // index of the sending thread
    int sequence = 0; // per sender and receiver, from 1
};

// Written only by the thread with the same index and read by the test after the last idle wait, so
// it needs no lock.
struct Peer {
    std::vector<int> lastFromSender = std::vector<int>(kThreads, 0);
    int received = 0;
    bool outOfOrder = false;
};

TEST(RuntimeStress, ThirtyTwoThreadsPostingTenThousandEventsEachLoseNoneAndNeverDeadlock) {
    std::vector<rt::ThreadNumber> numbers(kThreads);
    std::vector<Peer> peers(kThreads);
    std::atomic<int> ready{0};
    rt::TestDriver driver({.timeout = std::chrono::milliseconds(60000)});

    for (int me = 0; me < kThreads; ++me) {
        numbers[me] = driver.start([&, me] {
            rt::Window window({.procedure = "Peer" + std::to_string(me)});
            std::vector<int> sentTo(kThreads, 0);
            ++ready;
            while (auto event = window.accept()) {
                if (event->is(kGo)) {
                    // Sends in rounds, taking its own events between them, so queues fill and drain at once.
                    for (int i = 0; i < kEventsPerThread; ++i) {
                        // The remainder runs from 0 to 30, so thread 5 sends to 6, 7 and on to 31,
                        // then 0 to 4, and never to itself.
                        const int to = (me + 1 + i % (kThreads - 1)) % kThreads;
                        ASSERT_TRUE(rt::post(kWork, 0, numbers[to], Work{me, ++sentTo[to]}));
                    }
                } else if (const Work* work = event->payloadAs<Work>()) {
                    Peer& peer = peers[me];
                    // A lost, repeated or overtaken event breaks the step of one; |= keeps the
                    // first such finding.
                    peer.outOfOrder |= work->sequence != peer.lastFromSender[work->sender] + 1;
                    peer.lastFromSender[work->sender] = work->sequence;
                    ++peer.received;
                }
            }
        });
    }
    // Every number must be stored before the first kGo, since the senders read the whole vector.
    ASSERT_TRUE(driver.waitAllIdle());
    ASSERT_EQ(ready.load(), kThreads);
    for (const auto number : numbers) {
        ASSERT_TRUE(rt::post(kGo, 0, number));
    }
    ASSERT_TRUE(driver.waitAllIdle());

    long total = 0;
    for (int me = 0; me < kThreads; ++me) {
        EXPECT_FALSE(peers[me].outOfOrder) << "thread " << me;
        total += peers[me].received;
    }
    EXPECT_EQ(total, static_cast<long>(kThreads) * kEventsPerThread);
}

} // namespace
