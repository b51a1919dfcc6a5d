// The desktop channel's own thread against the game's: notices of a placement stop the moment
// it is destroyed, and callbacks reach the main thread through the queue, all of them, in
// order.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "engine/platform/DeviceInfo.h"
#include "sdk/HouseAds.h"
#include "sdk/MyAdsManager.h"
#include "support/EngineTest.h"

namespace {

using engine::NetworkReachability;

class HouseAdsConcurrencyTest : public EngineTest {
protected:
    HouseAdsConcurrencyTest() {
        // Starts online, since a load made offline ends in the failed notice.
        engine::DeviceInfo::SetInternetReachability(
            NetworkReachability::ReachableViaLocalAreaNetwork);
    }
    ~HouseAdsConcurrencyTest() override {
        // The destructor's body runs before the members are destroyed, so the manager lets go of
        // the house ads while they still exist.
        sdk::MyAdsManager::Install(nullptr);
        engine::DeviceInfo::Reset();
    }
    sdk::HouseAds house{"", true};
};

// Destroys a placement right after asking it to load and checks that the count of notices stands
// still from then on. Forty rounds give the two threads many chances to meet at a different point.
TEST_F(HouseAdsConcurrencyTest, NoNoticeComesAfterAPlacementIsDestroyed) {
    // Atomic, because the notices raise it on the channel's thread while this thread reads it. It
    // is declared outside the loop so that it outlives the placements whose callbacks refer to it.
    std::atomic<int> notices{0};
    for (int round = 0; round < 40; ++round) {
        // Every other round offline: the failed notices stop too.
        engine::DeviceInfo::SetInternetReachability(
            round % 2 == 1 ? NetworkReachability::NotReachable
                           : NetworkReachability::ReachableViaLocalAreaNetwork);
        auto placement =
            house.CreatePlacement("unit", sdk::AdFormat::Interstitial,
                                  {.loaded = [&notices] { ++notices; },
                                   .loadFailed = [&notices](const std::string&) { ++notices; },
                                   .rewarded = nullptr,
                                   .closed = nullptr});
        for (int i = 0; i < 3; ++i) {
            placement->Load();
        }
        placement.reset();
        // Notices that came before the destruction are allowed, so the count is taken only now.
        // Flush then lets the channel's thread finish its remaining work, and a late notice would
        // raise the count above this value.
        const int atDestruction = notices.load();
        house.Flush();
        EXPECT_EQ(notices.load(), atDestruction) << "round " << round;
    }
    // The last round is number 39, an odd one, which leaves the device offline.
    engine::DeviceInfo::SetInternetReachability(NetworkReachability::ReachableViaLocalAreaNetwork);

    // A placement that lives gets every notice.
    std::atomic<int> loaded{0};
    auto placement = house.CreatePlacement("unit", sdk::AdFormat::RewardedVideo,
                                           {.loaded = [&loaded] { ++loaded; },
                                            .loadFailed = nullptr,
                                            .rewarded = nullptr,
                                            .closed = nullptr});
    // Five loads must bring five notices, even though the placement is not recreated or shown in
    // between.
    for (int i = 0; i < 5; ++i) {
        placement->Load();
    }
    house.Flush();
    EXPECT_EQ(loaded.load(), 5);
    EXPECT_TRUE(placement->IsLoaded());
}

TEST_F(HouseAdsConcurrencyTest, EveryCallbackOfTheSdkThreadRunsOnTheMainThreadInOrder) {
    sdk::MyAdsManager::Install(&house);
    const std::thread::id main = std::this_thread::get_id();
    std::vector<int> order;
    // Plain variables suffice for order and offMain as long as the callbacks run on the main
    // thread, which is the very thing under test.
    int offMain = 0;
    constexpr int kCalls = 300;
    for (int i = 0; i < kCalls; ++i) {
        sdk::MyAdsManager::SignIn([&, i](bool) {
            order.push_back(i);
            offMain += std::this_thread::get_id() == main ? 0 : 1;
        });
        // Runs a frame at calls 0, 50, 100, 150, 200 and 250, so callbacks are delivered in
        // several batches and the order has to hold across them.
        if (i % 50 == 0) {
            RunFrames(1);  // the queue is emptied while the SDK's thread still fills it
        }
    }
    // Flush has to come before the frame: it waits for the SDK's thread to queue the last
    // callbacks, and the frame then runs them.
    house.Flush();
    RunFrames(1);
    // An assertion rather than an expectation, because the loop below indexes up to kCalls - 1.
    ASSERT_EQ(order.size(), static_cast<size_t>(kCalls));
    for (int i = 0; i < kCalls; ++i) {
        EXPECT_EQ(order[static_cast<size_t>(i)], i);
    }
    EXPECT_EQ(offMain, 0);
}

}  // namespace
