/*
 * Drives the race clock frame by frame and checks both its numbers and the text it puts on its
 * label. The fixture builds a label and a timer wired to it, and the tests then start, freeze,
 * reset or destroy that timer between runs of frames. The clock's readings and flags are static,
 * so the tests read them through the class while control goes through the instance.
 */
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/TextMesh.h"
#include "race/Timer.h"
#include "support/EngineTest.h"

namespace {

using race::Timer;

struct FormatCase {
    float seconds;
    const char* text;
};

class FormatTimeTest : public testing::TestWithParam<FormatCase> {};

TEST_P(FormatTimeTest, WritesMinutesSecondsHundredths) {
    EXPECT_EQ(Timer::FormatTime(GetParam().seconds), GetParam().text);
}

// Hundredths are cut off, not rounded: 599.999 stays at 09:59:99 instead of turning into 10:00:00.
// The hour field appears only from 3600 seconds on, so 3723.5 splits into 1 h, 2 min, 3 s and 50
// hundredths.
INSTANTIATE_TEST_SUITE_P(
    Cases, FormatTimeTest,
    testing::Values(FormatCase{0.0f, "00:00:00"}, FormatCase{599.999f, "09:59:99"},
                    FormatCase{600.0f, "10:00:00"}, FormatCase{3600.0f, "01:00:00:00"},
                    FormatCase{3723.5f, "01:02:03:50"}, FormatCase{75.5f, "01:15:50"},
                    FormatCase{9.5f, "00:09:50"}, FormatCase{0.05f, "00:00:05"},
                    // No lap yet reads -1: never a garbled minus sign.
                    FormatCase{-1.0f, "00:00:00"}));

class TimerTest : public EngineTest {
protected:
    TimerTest() {
        engine::Time::SetTimeScale(1.5f);
        auto* labelObject = engine::GameObject::Create("TimeDisplay");
        label = labelObject->AddComponent<engine::TextMesh>();
        auto* go = engine::GameObject::Create("Timer");
        timer = go->AddComponent<Timer>();
        timer->display = label;
    }

    engine::TextMesh* label = nullptr;
    Timer* timer = nullptr;
};

TEST_F(TimerTest, WaitsForRunThenCountsAtOnePointThreeTimesRealTime) {
    EXPECT_EQ(Timer::instance, timer);
    RunFrames(30);
    EXPECT_FLOAT_EQ(Timer::time, 0.0f);
    EXPECT_FALSE(Timer::isRunning);

    timer->Run();
    EXPECT_TRUE(Timer::isRunning);
    RunFrames(120);  // two real seconds
    EXPECT_NEAR(Timer::time, 2.6f, 1e-3f);
    EXPECT_EQ(label->text(), Timer::FormatTime(Timer::time));

    timer->Stop();
    RunFrames(60);
    EXPECT_NEAR(Timer::time, 2.6f, 1e-3f);
    EXPECT_FALSE(Timer::isRunning);
}

TEST_F(TimerTest, InverseCountStopsAtZeroAndShowsIt) {
    Timer::inverseCount = true;
    Timer::timeLeft = 1.0f;
    timer->Run();
    RunFrames(30);  // half a real second: 0.65 of race clock
    EXPECT_NEAR(Timer::timeLeft, 0.35f, 1e-3f);
    EXPECT_FLOAT_EQ(Timer::time, 0.0f);
    // These 60 frames are worth 1.3 on the clock but only 0.35 is left, so the count has to clamp
    // at zero.
    RunFrames(60);
    EXPECT_FLOAT_EQ(Timer::timeLeft, 0.0f);
    EXPECT_EQ(label->text(), "00:00:00");
}

TEST_F(TimerTest, StopFlagFreezesCountAndDisplay) {
    timer->Run();
    RunFrames(60);
    const std::string shown = label->text();
    const float frozen = Timer::time;
    Timer::stop = true;
    label->SetText(shown);
    RunFrames(60);
    EXPECT_FLOAT_EQ(Timer::time, frozen);
    EXPECT_EQ(label->text(), shown);
    // The flag pauses without ending the run, which is why clearing it resumes the count with no
    // second Run().
    EXPECT_TRUE(Timer::isRunning);
    Timer::stop = false;
    RunFrames(1);
    EXPECT_GT(Timer::time, frozen);
}

TEST_F(TimerTest, ResetClearsTimeButKeepsTimeLeft) {
    Timer::timeLeft = 5.0f;
    timer->Run();
    RunFrames(10);
    timer->Reset();
    EXPECT_FLOAT_EQ(Timer::time, 0.0f);
    EXPECT_FLOAT_EQ(Timer::timeLeft, 5.0f);
    EXPECT_FALSE(Timer::isRunning);
}

TEST_F(TimerTest, DestroyedTimerIsNoLongerTheInstance) {
    engine::DestroyImmediate(&timer->gameObject());
    EXPECT_EQ(Timer::instance, nullptr);
}

}  // namespace
