#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

#include "Probe.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "support/EngineTest.h"

namespace {

using engine::GameObject;
using engine::Time;

class TimeTest : public ProbeTest {
protected:
    Probe* MakeProbe() { return GameObject::Create("Clock")->AddComponent<Probe>("clock", log); }
};

// Game time runs at real time x scale and drives the fixed steps; real time ignores the
// scale, so a paused game (scale 0) freezes both game time and physics while real time goes on.
TEST_F(TimeTest, TimeScaleDrivesGameTimeAndFixedSteps) {
    struct Case {
        float scale;
        int frames;
        double gameSeconds;
        int fixedSteps;  // 0.01 s steps
    };
    const Case cases[] = {
        {1.0f, 60, 1.0, 100}, {1.5f, 60, 1.5, 150}, {0.5f, 30, 0.25, 25}, {0.0f, 60, 0.0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scale);
        Time::SetFixedDeltaTime(0.01f);
        Probe* probe = MakeProbe();
        const double game0 = Time::time();
        const double real0 = Time::realtimeSinceStartup();
        Time::SetTimeScale(c.scale);
        RunFrames(c.frames);
        EXPECT_NEAR(Time::time() - game0, c.gameSeconds, 1e-9);
        EXPECT_NEAR(Time::realtimeSinceStartup() - real0, c.frames / 60.0, 1e-9);
        EXPECT_NEAR(Time::deltaTime(), c.scale / 60.0f, 1e-6f);
        EXPECT_NEAR(Time::unscaledDeltaTime(), 1 / 60.0f, 1e-6f);
        // One step either way: the accumulator carries a remainder from case to case.
        EXPECT_NEAR(probe->fixedUpdates, c.fixedSteps, 1);
        if (c.scale == 0.0f) {
            EXPECT_EQ(probe->fixedUpdates, 0) << "a paused game runs no physics";
        }
        EXPECT_EQ(probe->updates, c.frames) << "Update runs every frame, paused or not";
        engine::DestroyImmediate(&probe->gameObject());
        Time::SetTimeScale(1.0f);
    }
}

// A long frame runs at most 10 fixed steps and drops the rest instead of carrying a debt
// into the following frames; game time per frame is capped by the maximum frame time.
TEST_F(TimeTest, LongFramesAreCapped) {
    Time::SetFixedDeltaTime(0.02f);
    Time::SetMaximumDeltaTime(1.0f);
    Probe* probe = MakeProbe();
    engine.Frame(0.3);  // 15 steps' worth
    EXPECT_EQ(probe->fixedUpdates, 10);
    engine.Frame(0.02);
    EXPECT_EQ(probe->fixedUpdates, 11) << "the dropped steps must not be made up later";

    Time::SetMaximumDeltaTime(0.1f);
    const double before = Time::time();
    engine.Frame(2.0);
    EXPECT_NEAR(Time::deltaTime(), 0.1f, 1e-6f);
    EXPECT_NEAR(Time::time() - before, 0.1, 1e-6);
    EXPECT_NEAR(Time::realtimeSinceStartup(), 0.32 + 2.0, 1e-9);
    EXPECT_EQ(Time::frameCount(), 3);
}

// Inside a fixed step deltaTime reads the step and time the fixed clock.
TEST_F(TimeTest, FixedStepSeesTheFixedClock) {
    Time::SetFixedDeltaTime(0.01f);
    Time::SetTimeScale(1.5f);
    Probe* probe = MakeProbe();
    std::vector<double> fixedTimes;
    probe->onFixedUpdate = [&](Probe&) {
        EXPECT_TRUE(Time::inFixedTimeStep());
        EXPECT_FLOAT_EQ(Time::deltaTime(), 0.01f);
        fixedTimes.push_back(Time::time());
    };
    probe->onUpdate = [](Probe&) { EXPECT_FALSE(Time::inFixedTimeStep()); };
    RunFrames(2);
    ASSERT_EQ(fixedTimes.size(), 5u);
    for (size_t i = 0; i < fixedTimes.size(); ++i) {
        EXPECT_NEAR(fixedTimes[i], 0.01 * static_cast<double>(i + 1), 1e-6);
    }
    EXPECT_LE(Time::fixedTime(), Time::time());
}

// Frames count from 1 in the first frame; bad settings and clock readings are refused.
TEST_F(TimeTest, FrameCountAndBadValues) {
    EXPECT_EQ(Time::frameCount(), 0);
    Probe* probe = MakeProbe();
    std::vector<int64_t> seen;
    probe->onUpdate = [&](Probe&) { seen.push_back(Time::frameCount()); };
    RunFrames(3);
    EXPECT_EQ(seen, (std::vector<int64_t>{1, 2, 3}));

    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    Time::SetTimeScale(1.5f);
    for (float bad : {nan, inf}) {
        Time::SetTimeScale(bad);
        Time::SetFixedDeltaTime(bad);
        Time::SetMaximumDeltaTime(bad);
    }
    Time::SetFixedDeltaTime(0.0f);
    Time::SetFixedDeltaTime(-1.0f);
    Time::SetMaximumDeltaTime(0.0f);
    Time::SetMaximumDeltaTime(-1.0f);
    EXPECT_EQ(Time::timeScale(), 1.5f);
    EXPECT_EQ(Time::fixedDeltaTime(), 0.02f);
    EXPECT_FLOAT_EQ(Time::maximumDeltaTime(), 1.0f / 3.0f);
    Time::SetTimeScale(-2.0f);
    EXPECT_EQ(Time::timeScale(), 0.0f);
    Time::SetTimeScale(1.0f);
    Time::SetTargetFrameRate(0);
    EXPECT_EQ(Time::targetFrameRate(), 60);

    const double game = Time::time();
    const double real = Time::realtimeSinceStartup();
    for (double bad : {-1.0, std::nan(""), std::numeric_limits<double>::infinity()}) {
        engine.Frame(bad);
    }
    EXPECT_EQ(Time::time(), game);
    EXPECT_EQ(Time::realtimeSinceStartup(), real);
    EXPECT_EQ(Time::frameCount(), 6);
}

// A scene that changes the target frame rate mid-run changes the headless frame time from
// the next frame on.
TEST_F(TimeTest, HeadlessFrameTimeFollowsTheTargetFrameRate) {
    Probe* probe = MakeProbe();
    std::vector<float> frameTimes;
    probe->onUpdate = [&](Probe&) {
        frameTimes.push_back(Time::unscaledDeltaTime());
        if (Time::frameCount() == 2) {
            Time::SetTargetFrameRate(30);
        }
    };
    RunFrames(4);
    const double expected[] = {1 / 60.0, 1 / 60.0, 1 / 30.0, 1 / 30.0};
    ASSERT_EQ(frameTimes.size(), 4u);
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_FLOAT_EQ(frameTimes[i], static_cast<float>(expected[i])) << "frame " << i + 1;
    }
    EXPECT_DOUBLE_EQ(Time::realtimeSinceStartup(), 2 / 60.0 + 2 / 30.0);
}

// Bit patterns of what a short headless run computed, to compare two runs exactly.
std::vector<uint64_t> HeadlessTrace(uint64_t seed) {
    std::vector<uint64_t> trace;
    auto bits = [&](double v) {
        uint64_t b;
        std::memcpy(&b, &v, sizeof b);
        trace.push_back(b);
    };
    std::vector<std::string> log;  // outlives the engine, whose teardown still logs
    engine::Engine run;
    engine::Random::InitState(seed);
    Time::SetTimeScale(1.5f);
    Time::SetFixedDeltaTime(0.01f);
    auto* probe = GameObject::Create("Car")->AddComponent<Probe>("car", log);
    double speed = 0.0;
    probe->onFixedUpdate = [&](Probe& self) {
        speed += engine::Random::Range(-1.0f, 2.0f) * Time::deltaTime();
        self.transform().Translate({0.0f, 0.0f, static_cast<float>(speed) * Time::deltaTime()});
    };
    probe->onUpdate = [&](Probe& self) {
        bits(Time::time());
        bits(self.transform().position().z);
        bits(engine::Random::Inclusive(0, 1000));
    };
    run.RunFrames(120);
    bits(Time::realtimeSinceStartup());
    bits(static_cast<double>(probe->fixedUpdates));
    return trace;
}

TEST(HeadlessRunTest, SameSeedRepeatsToTheBit) {
    const auto first = HeadlessTrace(7);
    const auto second = HeadlessTrace(7);
    const auto other = HeadlessTrace(8);
    ASSERT_EQ(first.size(), 120u * 3 + 2);
    EXPECT_EQ(first, second);
    EXPECT_NE(first, other);
}

}  // namespace
