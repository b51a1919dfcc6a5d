/*
 * Checks a component that runs callbacks after a delay of real time. One shared instance holds the
 * waiting calls in a list and goes through it each frame, dropping a call once it has run. The
 * fixture creates that instance and runs one frame before any test uses it.
 */
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Time.h"
#include "hud/TimeData.h"
#include "support/EngineTest.h"

namespace {

using hud::TimeData;

class TimeDataTest : public EngineTest {
protected:
    TimeDataTest() {
        timeData = engine::GameObject::Create("TimeData")->AddComponent<TimeData>();
        RunFrames(1);
    }
    TimeData* timeData = nullptr;
};

TEST_F(TimeDataTest, CallsRunAfterRealTimeEvenWithTheClockStopped) {
    ASSERT_EQ(TimeData::Instance, timeData);
    engine::Time::SetTimeScale(0.0f);
    int calls = 0;
    timeData->FadeDoSomething(1.0f, [&] { ++calls; });
    // 59 frames are just under a second; the next two pass it.
    RunFrames(59);
    EXPECT_EQ(calls, 0);
    RunFrames(2);
    EXPECT_EQ(calls, 1);
    RunFrames(120);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(timeData->entries.empty());
}

TEST_F(TimeDataTest, EntryMovingIntoAFreedSlotWaitsOneFrame) {
    std::vector<int> order;
    timeData->FadeDoSomething(0.1f, [&] { order.push_back(1); });
    timeData->FadeDoSomething(0.1f, [&] { order.push_back(2); });
    RunUntil([&] { return !order.empty(); }, 60);
    // Both calls are due, but the second slides into the first one's slot and is passed over until
    // the next frame.
    EXPECT_EQ(order, std::vector<int>{1});
    RunFrames(1);
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
}

TEST_F(TimeDataTest, SecondInstanceDestroysItselfAndTheFirstSurvivesSceneLoads) {
    auto* second = engine::GameObject::Create("TimeData2")->AddComponent<TimeData>();
    engine::Ref<TimeData> secondRef(second);
    RunFrames(2);
    EXPECT_FALSE(secondRef);
    EXPECT_EQ(TimeData::Instance, timeData);

    engine.RegisterScene("Other", [](engine::Scene&) {});
    engine.LoadScene(engine.SceneIndex("Other"));
    RunFrames(1);
    EXPECT_EQ(TimeData::Instance, timeData);
}

}  // namespace
