/*
 * Tests the sounds SoundBank generates by measuring their samples, and the rule that blends two
 * engine loops by revs. Short effects are checked for length, loudness and clean ends; engine
 * loops by comparing the power at chosen frequencies, with PowerAt from the audio fixture's
 * header. The last test plays a loop through the mixer to check that pitch works on generated
 * clips.
 */
#include <algorithm>
#include <cmath>
#include <vector>

#include "AudioTest.h"
#include "engine/audio/SoundBank.h"

using engine::AudioClipPtr;
using engine::SoundBank;

namespace {

struct GeneratedCase {
    const char* name;
    // Called twice by the test, to show that the second call returns the same clip.
    AudioClipPtr (*make)();
    float seconds;
};

class GeneratedSoundTest : public testing::TestWithParam<GeneratedCase> {};

TEST_P(GeneratedSoundTest, HasItsLengthAndIsAudibleWithoutClippingOrClicks) {
    const GeneratedCase c = GetParam();
    const AudioClipPtr clip = c.make();
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->channels(), 1);
    EXPECT_EQ(clip->sampleRate(), engine::AudioSystem::kSampleRate);
    EXPECT_NEAR(clip->lengthSeconds(), c.seconds, 1e-4f) << c.name;
    float peak = 0.0f;
    for (float s : clip->samples()) {
        peak = std::max(peak, std::abs(s));
    }
    // The lower bound catches a nearly silent clip, the upper one samples beyond full scale.
    EXPECT_GT(peak, 0.3f) << c.name;
    EXPECT_LE(peak, 1.0f) << c.name;
    EXPECT_NEAR(clip->samples().front(), 0.0f, 0.01f) << c.name << " starts with a click";
    EXPECT_NEAR(clip->samples().back(), 0.0f, 0.01f) << c.name << " ends with a click";
    // Compares pointers, so an equal copy would fail.
    EXPECT_EQ(c.make(), clip) << "made once and shared";
}

INSTANTIATE_TEST_SUITE_P(
    Sounds, GeneratedSoundTest,
    testing::Values(GeneratedCase{"beep", &SoundBank::CountdownBeep, SoundBank::kBeepSeconds},
                    GeneratedCase{"go", &SoundBank::CountdownGo, SoundBank::kGoSeconds},
                    GeneratedCase{"spark", &SoundBank::Spark, 0.35f},
                    GeneratedCase{"click", &SoundBank::ButtonClick, 0.04f},
                    GeneratedCase{"car swap", &SoundBank::CarSwap, 0.6f}));

TEST(SoundBankTest, CountdownBeepsHaveTheirPitchesAndGoIsHigherAndLonger) {
    const AudioClipPtr beep = SoundBank::CountdownBeep();
    const AudioClipPtr go = SoundBank::CountdownGo();
    EXPECT_NEAR(CrossingHz(beep->samples(), beep->sampleRate()), SoundBank::kBeepHz, 10.0);
    EXPECT_NEAR(CrossingHz(go->samples(), go->sampleRate()), SoundBank::kGoHz, 10.0);
    EXPECT_GT(SoundBank::kGoHz, SoundBank::kBeepHz);
    EXPECT_GT(go->lengthSeconds(), beep->lengthSeconds());
}

TEST(SoundBankTest, EngineLoopsSitOnTheFiringFrequencyAndBrightenWithRevs) {
    double lowBrightness = 0.0;
    // The low loop must come first: its brightness is the reference for the high one.
    for (float rpm : {SoundBank::kEngineLowRpm, SoundBank::kEngineHighRpm}) {
        const AudioClipPtr clip = SoundBank::EngineLoop(rpm);
        const std::vector<float>& s = clip->samples();
        // Two firings per revolution: rpm / 60 x 2, so 3000 rpm gives 100 Hz.
        const double firing = rpm / 30.0;
        EXPECT_NEAR(clip->lengthSeconds(), 0.5f, 0.02f);
        const double fundamental = PowerAt(s, firing, clip->sampleRate());
        // Power has to sit on the firing frequency, not halfway to its neighbours; tones at 0.5 or
        // 1.5 times it would change the perceived pitch.
        EXPECT_GT(fundamental, 20.0 * PowerAt(s, firing * 1.5, clip->sampleRate())) << rpm;
        EXPECT_GT(fundamental, 20.0 * PowerAt(s, firing * 0.5, clip->sampleRate())) << rpm;
        // The fourth multiple relative to the fundamental, so a difference in overall loudness
        // between the loops cancels out.
        const double brightness = PowerAt(s, firing * 4.0, clip->sampleRate()) / fundamental;
        if (rpm == SoundBank::kEngineLowRpm) {
            lowBrightness = brightness;
        } else {
            EXPECT_GT(brightness, 2.0 * lowBrightness) << "the high loop has more overtones";
        }

        // Seamless: the jump across the wrap is no bigger than a step inside the loop.
        float largestStep = 0.0f;
        for (size_t i = 1; i < s.size(); ++i) {
            largestStep = std::max(largestStep, std::abs(s[i] - s[i - 1]));
        }
        EXPECT_LE(std::abs(s.front() - s.back()), largestStep) << rpm;
    }
    EXPECT_EQ(SoundBank::EngineLow(), SoundBank::EngineLow());
}

// Equal power means the squares of the two volumes add up to 1: at 3000 rpm both are about 0.707.
// Outside the range between the two loops the volumes stay at 1 and 0, but the pitches keep
// following the revs.
TEST(SoundBankTest, EngineLayersFollowTheRevsWithAnEqualPowerBlend) {
    struct Case {
        float rpm;
        float lowVolume;
        float highVolume;
    };
    const float half = std::sqrt(0.5f);
    for (const Case& c : {Case{800.0f, 1.0f, 0.0f}, Case{SoundBank::kEngineLowRpm, 1.0f, 0.0f},
                          Case{3000.0f, half, half}, Case{SoundBank::kEngineHighRpm, 0.0f, 1.0f},
                          Case{7000.0f, 0.0f, 1.0f}}) {
        const SoundBank::EngineLayerMix mix = SoundBank::EngineLayers(c.rpm);
        EXPECT_NEAR(mix.lowVolume, c.lowVolume, 1e-5f) << c.rpm;
        EXPECT_NEAR(mix.highVolume, c.highVolume, 1e-5f) << c.rpm;
        EXPECT_FLOAT_EQ(mix.lowPitch, c.rpm / SoundBank::kEngineLowRpm);
        EXPECT_FLOAT_EQ(mix.highPitch, c.rpm / SoundBank::kEngineHighRpm);
    }
    // Revs that are not a number must give pitch 0, not pass the NaN on to a source.
    const SoundBank::EngineLayerMix broken = SoundBank::EngineLayers(std::nanf(""));
    EXPECT_EQ(broken.lowPitch, 0.0f);
}

TEST_F(AudioTest, AnEngineLoopPlayedAtTwiceThePitchSoundsAnOctaveUp) {
    const AudioClipPtr clip = SoundBank::EngineLow();
    engine::AudioSource* s = Source(clip);
    s->loop = true;
    s->pitch = 2.0f;
    s->Play();
    audio->Mix(48000);
    const std::vector<float> out = Left(48000);
    // Half of this is the loop's own firing frequency, which would dominate if the pitch were
    // ignored.
    const double octaveUp = SoundBank::kEngineLowRpm / 30.0 * 2.0;
    EXPECT_GT(PowerAt(out, octaveUp, 48000), 20.0 * PowerAt(out, octaveUp / 2.0, 48000));
}

}  // namespace
