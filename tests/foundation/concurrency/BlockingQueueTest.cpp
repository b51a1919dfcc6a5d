/*
 * Exercises the blocking queue from several threads: delivery and order, time limits, the shutdown
 * handle and closing. The default value of the item type doubles as "nothing there", so integer
 * tests never enqueue 0 and a result of 0 means a timeout, an empty queue or a shutdown. Producers
 * run on their own threads, and results are compared after those threads are joined or their
 * future is read. Time limits are generous, so they separate a prompt return from a hang without
 * measuring speed.
 */
#include "foundation/BlockingQueue.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <functional>
#include <future>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

namespace {

using namespace std::chrono_literals;
using networking::BlockingQueue;
using networking::ManualResetEvent;
using networking::ObjectDisposedError;
using Clock = std::chrono::steady_clock;

// Items are 1-based: 0 is the queue's "none".
int Item(int producer, int index) {
    // Packs the producer into the hundred thousands: producer 2, index 5 gives 200006, and
    // dividing by 100000 gives 2 again. That holds while index + 1 stays below 100000, and the + 1
    // keeps producer 0's first item from being 0.
    return producer * 100000 + index + 1;
}

TEST(BlockingQueueTest, ItemsFromThreeProducersComeOutEachExactlyOnceInTheirOrder) {
    constexpr int kProducers = 3;
    constexpr int kPerProducer = 2000;
    BlockingQueue<int> queue;
    // Holds the producers back until all the threads have been created, so that their enqueues
    // overlap.
    std::atomic<bool> go{false};
    std::vector<std::thread> producers;
    for (int p = 0; p < kProducers; ++p) {
        producers.emplace_back([&, p] {
            while (!go.load()) {
                std::this_thread::yield();
            }
            for (int i = 0; i < kPerProducer; ++i) {
                queue.Enqueue(Item(p, i));
            }
        });
    }
    go = true;
    std::vector<int> received;
    while (received.size() < kProducers * kPerProducer) {
        // The limit applies to each item, not to the whole run of 6000.
        const int item = queue.Dequeue(5000ms);
        ASSERT_NE(item, 0) << "timed out after " << received.size() << " items";
        received.push_back(item);
    }
    for (auto& t : producers) {
        t.join();
    }
    // With every producer finished, anything left would be an extra item.
    EXPECT_EQ(queue.DequeueNonBlocking(), 0);

    // Each producer's items in the order it enqueued them, none lost or doubled.
    for (int p = 0; p < kProducers; ++p) {
        std::vector<int> own;
        // copy_if keeps the order of arrival, so this is one producer's items as the consumer saw
        // them. Nothing is required of the order between different producers.
        std::copy_if(received.begin(), received.end(), std::back_inserter(own),
                     [p](int item) { return item / 100000 == p; });
        ASSERT_EQ(own.size(), static_cast<size_t>(kPerProducer)) << "producer " << p;
        for (int i = 0; i < kPerProducer; ++i) {
            ASSERT_EQ(own[i], Item(p, i)) << "producer " << p;
        }
    }
}

TEST(BlockingQueueTest, ProducersAndANonBlockingConsumerRunTogether) {
    // The game's use: actions from other threads, drained by the main thread each frame.
    BlockingQueue<std::function<void()>> queue;
    // A plain int is enough: the producers only enqueue the lambdas, and each increment happens on
    // this thread when the action is called.
    int ran = 0;  // touched only by the consumer
    std::vector<std::thread> producers;
    for (int p = 0; p < 3; ++p) {
        producers.emplace_back([&] {
            for (int i = 0; i < 500; ++i) {
                queue.Enqueue([&ran] { ++ran; });
            }
        });
    }
    // Ends the loop if an action gets lost; the count below then reports the failure.
    const auto deadline = Clock::now() + 10s;
    while (ran < 1500 && Clock::now() < deadline) {
        // An empty std::function converts to false, which ends the draining when the queue has
        // nothing more.
        while (auto action = queue.DequeueNonBlocking()) {
            action();
        }
        std::this_thread::yield();
    }
    for (auto& t : producers) {
        t.join();
    }
    EXPECT_EQ(ran, 1500);
}

TEST(BlockingQueueTest, EmptyQueueGivesNone) {
    BlockingQueue<int> queue;
    EXPECT_EQ(queue.DequeueNonBlocking(), 0);

    const auto start = Clock::now();
    EXPECT_EQ(queue.Dequeue(100ms), 0);
    const auto waited = Clock::now() - start;
    // Allows the wait to measure slightly short of 100 ms; the upper bound only rules out a hang.
    EXPECT_GE(waited, 90ms);
    EXPECT_LT(waited, 5s);
}

TEST(BlockingQueueTest, AnItemEnqueuedDuringTheWaitIsReturnedAtOnce) {
    BlockingQueue<int> queue;
    std::promise<void> waiting;
    auto consumer = std::async(std::launch::async, [&] {
        // Signals just before the dequeue, so the sleep below gives the consumer time to be really
        // waiting when the item arrives.
        waiting.set_value();
        const auto start = Clock::now();
        const int item = queue.Dequeue(20000ms);
        return std::make_pair(item, Clock::now() - start);
    });
    waiting.get_future().wait();
    std::this_thread::sleep_for(50ms);
    queue.Enqueue(42);
    const auto [item, waited] = consumer.get();
    EXPECT_EQ(item, 42);
    EXPECT_LT(waited, 10s);  // far below the time limit
}

TEST(BlockingQueueTest, SettingTheShutdownHandleReleasesABlockedConsumer) {
    // Runs once with the queue's built-in handle and once with a handle supplied by the test.
    for (const bool ownHandle : {false, true}) {
        BlockingQueue<int> queue;
        auto shutdown = std::make_shared<ManualResetEvent>(false);
        if (ownHandle) {
            queue.SetShutdownWaitHandle(shutdown);
        }
        std::atomic<bool> entered{false};
        auto consumer = std::async(std::launch::async, [&] {
            entered = true;
            // Has no time limit, so only an item or the shutdown handle can end this wait.
            return queue.Dequeue();
        });
        while (!entered) {
            std::this_thread::yield();
        }
        std::this_thread::sleep_for(20ms);
        if (ownHandle) {
            shutdown->Set();
            // Waits with a limit before get(), which would otherwise block for as long as the
            // consumer does.
            ASSERT_EQ(consumer.wait_for(10s), std::future_status::ready);
            EXPECT_EQ(consumer.get(), 0);
            // Stays set: later blocking dequeues on an empty queue give up at once.
            EXPECT_EQ(queue.Dequeue(), 0);
        } else {
            // The queue's own handle cannot be reached from outside: an item releases it.
            queue.Enqueue(7);
            ASSERT_EQ(consumer.wait_for(10s), std::future_status::ready);
            EXPECT_EQ(consumer.get(), 7);
        }
    }
}

TEST(BlockingQueueTest, ItemsStillWaitingAreGivenBeforeShutdownCounts) {
    BlockingQueue<int> queue;
    // The handle is set from the start, yet both items must come out first; only the third call,
    // on the empty queue, gives up.
    auto shutdown = std::make_shared<ManualResetEvent>(true);
    queue.SetShutdownWaitHandle(shutdown);
    queue.Enqueue(1);
    queue.Enqueue(2);
    EXPECT_EQ(queue.Dequeue(), 1);
    EXPECT_EQ(queue.Dequeue(1000ms), 2);
    EXPECT_EQ(queue.Dequeue(), 0);
    EXPECT_THROW(queue.SetShutdownWaitHandle(nullptr), std::invalid_argument);
}

TEST(BlockingQueueTest, ADefaultValuedItemCannotBeToldFromNone) {
    BlockingQueue<std::function<void()>> queue;
    int ran = 0;
    // Enqueues an empty std::function, the very value that stands for "none".
    queue.Enqueue({});
    queue.Enqueue([&] { ++ran; });
    // The blocking form waits past the empty action; the non-blocking one reports it as none.
    auto action = queue.Dequeue(1000ms);
    ASSERT_TRUE(action);
    action();
    EXPECT_EQ(ran, 1);
    queue.Enqueue({});
    EXPECT_FALSE(queue.DequeueNonBlocking());
}

TEST(BlockingQueueTest, UseAfterCloseIsAnObjectDisposedError) {
    BlockingQueue<int> queue;
    // Left in the queue on purpose: after Close the dequeues must throw instead of handing out
    // this waiting item.
    queue.Enqueue(1);
    EXPECT_EQ(&queue.GetForNewPeer(), &queue);
    queue.Close();
    const std::vector<std::function<void()>> uses = {
        [&] { queue.Enqueue(2); },
        [&] { queue.Dequeue(); },
        [&] { queue.Dequeue(10ms); },
        [&] { queue.DequeueNonBlocking(); },
    };
    for (const auto& use : uses) {
        try {
            use();
            // Records a failure without leaving the loop, so the remaining calls are still tried.
            ADD_FAILURE() << "no error after Close";
        } catch (const ObjectDisposedError& e) {
            EXPECT_EQ(e.objectName(), "MessageQueue.waitHandle");
            EXPECT_NE(std::string(e.what()).find("MessageQueue.waitHandle"), std::string::npos);
        }
    }
    // These stay allowed.
    EXPECT_NO_THROW(queue.Close());
    EXPECT_EQ(&queue.GetForNewPeer(), &queue);
    EXPECT_NO_THROW(queue.SetShutdownWaitHandle(std::make_shared<ManualResetEvent>()));
}

// Close while three producers keep enqueueing: each records the outcome of every call. Close
// waits until every producer has landed an item, so each one sees both outcomes; once a
// producer is refused it is never accepted again.
TEST(BlockingQueueTest, AfterCloseRefusesAnEnqueueNoLaterOneLands) {
    constexpr int kProducers = 3;
    // Each producer keeps calling until it has been refused this often, which gives a late
    // acceptance many chances to appear.
    constexpr int kCallsAfterRefusal = 200;
    BlockingQueue<int> queue;
    std::atomic<int> producersAccepted{0};
    // Sized before the threads start, so their references stay valid. Each thread writes only its
    // own inner vector, which matters because vector<bool> packs several elements into one word;
    // the main thread reads them after the joins.
    std::vector<std::vector<bool>> outcomes(kProducers);  // true: accepted
    std::vector<std::thread> producers;
    for (int p = 0; p < kProducers; ++p) {
        producers.emplace_back([&, p] {
            std::vector<bool>& mine = outcomes[static_cast<size_t>(p)];
            int refusals = 0;
            for (int i = 0; refusals < kCallsAfterRefusal; ++i) {
                bool accepted = true;
                try {
                    queue.Enqueue(Item(p, i));
                } catch (const ObjectDisposedError&) {
                    accepted = false;
                    ++refusals;
                }
                // True only for a producer's first call, so each is counted at most once. The
                // queue stays open until all three are counted.
                if (accepted && mine.empty()) {
                    ++producersAccepted;
                }
                mine.push_back(accepted);
            }
        });
    }
    while (producersAccepted < kProducers) {
        std::this_thread::yield();
    }
    queue.Close();
    for (auto& t : producers) {
        t.join();
    }
    for (int p = 0; p < kProducers; ++p) {
        SCOPED_TRACE("producer " + std::to_string(p));
        const std::vector<bool>& mine = outcomes[static_cast<size_t>(p)];
        const auto firstRefusal = std::find(mine.begin(), mine.end(), false);
        ASSERT_NE(firstRefusal, mine.end());
        EXPECT_NE(firstRefusal, mine.begin());
        EXPECT_EQ(std::count(firstRefusal, mine.end(), true), 0);
        // The loop stops at the 200th refusal, so exactly 200 outcomes follow from the first one
        // on. One acceptance in between would make it 201.
        EXPECT_EQ(mine.end() - firstRefusal, kCallsAfterRefusal);
    }
}

}  // namespace
