/*
 * Checks how the two kinds of event pass a signal to waiting code: an auto-reset event gives it to
 * one wait and is then unset, while a manual-reset event stays set until Reset. The first three
 * tests run on one thread and wait 0 ms, so a wait there is just a poll of the state. The last one
 * starts real threads to count how many waits a single Set ends.
 */
#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "foundation/AutoResetEvent.h"
#include "foundation/ManualResetEvent.h"

namespace {

using namespace std::chrono_literals;
using networking::AutoResetEvent;
using networking::ManualResetEvent;
using networking::WaitHandle;

TEST(WaitHandleTest, AnAutoResetSignalWithNoWaiterWaitsForTheNextWait) {
    AutoResetEvent event;
    EXPECT_FALSE(event.WaitOne(0ms));
    event.Set();
    event.Set();  // not counted: still one signal
    EXPECT_TRUE(event.WaitOne(0ms));
    EXPECT_FALSE(event.WaitOne(0ms));
    EXPECT_TRUE(AutoResetEvent(true).WaitOne(0ms));
}

TEST(WaitHandleTest, AManualResetSignalStaysUntilReset) {
    ManualResetEvent event;
    event.Set();
    EXPECT_TRUE(event.WaitOne(0ms));
    EXPECT_TRUE(event.WaitOne(0ms));
    event.Reset();
    EXPECT_FALSE(event.WaitOne(0ms));
}

TEST(WaitHandleTest, WaitAnyNamesTheLowestSetHandle) {
    AutoResetEvent a;
    ManualResetEvent b;
    EXPECT_EQ(WaitHandle::WaitAny({&a, &b}, 0ms), WaitHandle::kWaitTimeout);
    b.Set();
    EXPECT_EQ(WaitHandle::WaitAny({&a, &b}, 0ms), 1);
    a.Set();
    EXPECT_EQ(WaitHandle::WaitAny({&a, &b}, 0ms), 0);
    EXPECT_EQ(WaitHandle::WaitAny({&a, &b}, 0ms), 1);  // a was consumed, b stays
}

TEST(WaitHandleTest, OneSetReleasesOneOfSeveralWaiters) {
    AutoResetEvent event;
    std::atomic<int> released{0};
    std::vector<std::thread> waiters;
    for (int i = 0; i < 3; ++i) {
        waiters.emplace_back([&] {
            // The 20 s limit lets a thread end even if its signal is lost, so the joins below
            // still return.
            if (event.WaitOne(20s)) {
                ++released;
            }
        });
    }
    // Gives up after 10 s without failing by itself; the count check after it reports a missing
    // release.
    const auto waitFor = [&](int count) {
        const auto deadline = std::chrono::steady_clock::now() + 10s;
        while (released < count && std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(1ms);
        }
    };
    // Each Set waits for the release before it to be seen, since two Sets with no wait between
    // them would merge into one signal.
    for (int expected = 1; expected <= 3; ++expected) {
        event.Set();
        waitFor(expected);
        std::this_thread::sleep_for(20ms);  // room for a wrong second release to show
        EXPECT_EQ(released, expected);
    }
    for (auto& t : waiters) {
        t.join();
    }
}

}  // namespace
