// A car's engine note across the revs: which layer carries it and how loud.
#include "app/EngineSound.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "engine/audio/AudioSource.h"
#include "engine/audio/SoundBank.h"
#include "engine/core/GameObject.h"
#include "engine/vehiclephysics/Drivetrain.h"
#include "support/EngineTest.h"

namespace app {
namespace {

using engine::SoundBank;

class EngineSoundTest : public EngineTest {
protected:
    void SetUp() override {
        car = engine::GameObject::Create("Car");
        drivetrain = car->AddComponent<engine::Drivetrain>();
        sound = EngineSound::AddTo(*car);
        RunFrames(1);
    }

    // Puts the engine at an rpm (in first, off the throttle, as the wheels would turn it)
    // and lets the note follow it for a frame.
    void RevTo(float rpm) {
        constexpr float kRadius = 0.35f;
        const float total =
            drivetrain->gearRatios[engine::Drivetrain::kFirst] * drivetrain->finalDriveRatio;
        const float wheelSpeed = rpm / total * 2.0f * std::numbers::pi_v<float> * kRadius / 60.0f;
        drivetrain->SetGear(engine::Drivetrain::kFirst);
        drivetrain->Drive(0.0f, wheelSpeed, kRadius, 1.0f);
        ASSERT_NEAR(drivetrain->rpm(), rpm, 1.0f);
        RunFrames(1);
    }

    engine::GameObject* car = nullptr;
    engine::Drivetrain* drivetrain = nullptr;
    EngineSound* sound = nullptr;
};

struct LayerCase {
    float rpm;
    float lowShare;  // of the note's volume
    float highShare;
};

// At idle the low loop alone, past the high loop's revs the high loop alone, half way the
// two at equal power; the power stays the note's throughout.
TEST_F(EngineSoundTest, EachLayerIsAsLoudAsItsShareOfTheBlend) {
    const float half = std::sqrt(0.5f);
    const LayerCase cases[] = {
        {1000.0f, 1.0f, 0.0f},
        {SoundBank::kEngineLowRpm, 1.0f, 0.0f},
        {0.5f * (SoundBank::kEngineLowRpm + SoundBank::kEngineHighRpm), half, half},
        {SoundBank::kEngineHighRpm, 0.0f, 1.0f},
        {6500.0f, 0.0f, 1.0f},
    };
    for (const LayerCase& c : cases) {
        SCOPED_TRACE(c.rpm);
        RevTo(c.rpm);
        EXPECT_NEAR(sound->low()->volume, c.lowShare * sound->volume, 1e-3f);
        EXPECT_NEAR(sound->high()->volume, c.highShare * sound->volume, 1e-3f);
        EXPECT_NEAR(sound->low()->pitch, c.rpm / SoundBank::kEngineLowRpm, 1e-3f);
        EXPECT_NEAR(sound->high()->pitch, c.rpm / SoundBank::kEngineHighRpm, 1e-3f);
    }
}

// Between the two, the low loop fades as the high one rises, at constant power.
TEST_F(EngineSoundTest, RisingRevsHandTheNoteFromTheLowLoopToTheHighOne) {
    float lastLow = 2.0f;
    float lastHigh = -1.0f;
    for (float rpm = SoundBank::kEngineLowRpm + 250.0f; rpm < SoundBank::kEngineHighRpm;
         rpm += 250.0f) {
        SCOPED_TRACE(rpm);
        RevTo(rpm);
        const float low = sound->low()->volume;
        const float high = sound->high()->volume;
        EXPECT_LT(low, lastLow);
        EXPECT_GT(high, lastHigh);
        EXPECT_NEAR(low * low + high * high, sound->volume * sound->volume, 1e-3f);
        lastLow = low;
        lastHigh = high;
    }
}

}  // namespace
}  // namespace app
