/*
 * Runs the mixer on a null device and compares the samples it submits with values worked out by
 * hand. A test typically creates sources with the fixture's Source, plays them, calls Mix with a
 * number of frames and reads the output, two samples per frame. Mixed and Left divide the
 * head-room out again, so they suit mixes that stay below the limiter; the limiter tests read the
 * device's raw samples. Listener and bus volumes are global state, which the fixture resets before
 * and after each test.
 */
#include <cmath>
#include <limits>
#include <vector>

#include "AudioTest.h"
#include "engine/core/Time.h"

using engine::AudioListener;
using engine::AudioSource;

namespace {

// Constant levels of two clips, and the level each output sample must have after head-room and
// limiter.
struct SumCase {
    float a;
    float b;
    float expected;
};

class MixSumTest : public AudioTest, public testing::WithParamInterface<SumCase> {};

// Two sources sum, the sum gets the mix's head-room, and where that would still pass the
// limiter's ceiling the limiter holds it there.
TEST_P(MixSumTest, TwoSourcesSumUnderHeadRoomAndTheLimiterHoldsTheCeiling) {
    const SumCase c = GetParam();
    for (float value : {c.a, c.b}) {
        AudioSource* s = Source(ConstantClip(value, 100));
        // The clip has only 100 frames, so it must loop to fill the 480 that are mixed.
        s->loop = true;
        s->Play();
    }
    audio->Mix(480);
    // 480 frames of two channels; a mono clip plays at full level in both.
    ASSERT_EQ(device->samples().size(), 960u);
    for (float v : device->samples()) {
        ASSERT_FLOAT_EQ(v, c.expected);
    }
}

// Taken from the mixer, so the expected values follow if head-room or ceiling is retuned.
constexpr float kHeadroom = engine::AudioSystem::kHeadroomGain;
constexpr float kCeiling = engine::AudioSystem::kLimiterCeiling;

// A sum of 1.3 still fits under the ceiling once head-room is applied, while 1.9 and 2.0 do not
// and are held at it. Opposite signs cancel before either step matters.
INSTANTIATE_TEST_SUITE_P(Cases, MixSumTest,
                         testing::Values(SumCase{0.3f, 0.4f, 0.7f * kHeadroom},
                                         SumCase{0.7f, 0.6f, 1.3f * kHeadroom},
                                         SumCase{-0.8f, -0.5f, -1.3f * kHeadroom},
                                         SumCase{0.5f, -0.5f, 0.0f}, SumCase{1.0f, 1.0f, kCeiling},
                                         SumCase{-1.0f, -0.9f, -kCeiling}));

// After a burst the limiter lets the gain back up over its release: a quiet source right
// after it is held down, a second later it plays at its own level again.
TEST_F(AudioTest, TheLimiterRecoversAfterABurst) {
    for (int i = 0; i < 4; ++i) {
        Source(ConstantClip(1.0f, 4800))->Play();  // 0.1 s, four at full scale
    }
    // Three seconds long, so it outlasts the 53280 frames mixed below, and the last checks hear
    // this source alone.
    AudioSource* quiet = Source(ConstantClip(0.2f, 48000 * 3));
    quiet->Play();
    audio->Mix(4800);
    EXPECT_NEAR(device->samples().back(), kCeiling, 1e-4f);
    // Only 0.01 s after the burst, the gain must still be low enough to keep the source under 60
    // percent of its own level.
    audio->Mix(480);
    EXPECT_LT(device->samples().back(), 0.2f * kHeadroom * 0.6f);
    audio->Mix(48000);
    EXPECT_NEAR(device->samples().back(), 0.2f * kHeadroom, 1e-3f);
}

// Settings applied to one source and the listener, with the level they must lead to.
struct GainCase {
    const char* name;
    float volume;
    bool mute;
    float listenerVolume;
    bool paused;
    float expected;  // of a constant 0.5 clip
};

class MixGainTest : public AudioTest, public testing::WithParamInterface<GainCase> {};

TEST_P(MixGainTest, VolumeMuteListenerVolumeAndPauseScaleTheOutput) {
    const GainCase c = GetParam();
    AudioSource* s = Source(ConstantClip(0.5f, 48000));
    s->volume = c.volume;
    s->mute = c.mute;
    AudioListener::SetVolume(c.listenerVolume);
    AudioListener::SetPause(c.paused);
    s->Play();
    audio->Mix(100);
    // 100 frames in two channels. The size is checked first, because a loop over no samples would
    // pass without testing anything.
    ASSERT_EQ(Mixed().size(), 200u);
    for (float v : Mixed()) {
        ASSERT_FLOAT_EQ(v, c.expected) << c.name;
    }
}

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

// NaN is handled in two ways: as a source's volume it gives silence, while the listener's
// SetVolume ignores it and keeps 1. In the listener clamp case 3.0 counts as 1, so 0.5 x 0.5 x 1 =
// 0.25.
INSTANTIATE_TEST_SUITE_P(
    Cases, MixGainTest,
    testing::Values(GainCase{"full", 1.0f, false, 1.0f, false, 0.5f},
                    GainCase{"half volume", 0.5f, false, 1.0f, false, 0.25f},
                    GainCase{"volume above 1 clamps", 2.0f, false, 1.0f, false, 0.5f},
                    GainCase{"non-finite volume is silent", kNaN, false, 1.0f, false, 0.0f},
                    GainCase{"muted", 1.0f, true, 1.0f, false, 0.0f},
                    GainCase{"listener half", 1.0f, false, 0.5f, false, 0.25f},
                    GainCase{"listener above 1 clamps", 0.5f, false, 3.0f, false, 0.25f},
                    GainCase{"listener NaN refused", 1.0f, false, kNaN, false, 0.5f},
                    GainCase{"paused", 1.0f, false, 1.0f, true, 0.0f}));

// Volumes of the two buses and of the listener, which acts as master over both.
struct BusCase {
    const char* name;
    float musicVolume;
    float soundVolume;
    float listenerVolume;
    float expectedLeft;  // a constant 0.5 music source plus a constant 0.25 sound source
};

class MixBusTest : public AudioTest, public testing::WithParamInterface<BusCase> {};

TEST_P(MixBusTest, EachSourceFollowsItsBusUnderTheMasterVolume) {
    const BusCase c = GetParam();
    AudioSource* music = Source(ConstantClip(0.5f, 48000));
    music->bus = engine::AudioBus::Music;
    // Keeps its default bus; the cases rely on that being Sound.
    AudioSource* sound = Source(ConstantClip(0.25f, 48000));
    engine::AudioBuses::SetVolume(engine::AudioBus::Music, c.musicVolume);
    engine::AudioBuses::SetVolume(engine::AudioBus::Sound, c.soundVolume);
    AudioListener::SetVolume(c.listenerVolume);
    music->Play();
    sound->Play();
    audio->Mix(100);
    for (float v : Left(100)) {
        ASSERT_FLOAT_EQ(v, c.expectedLeft);
    }
}

// Each source is scaled by its bus, then the sum by the master. For "master halves both" that is
// (0.5 x 1 + 0.25 x 0.5) x 0.5 = 0.3125. Out of range, 4 becomes 1 and -1 becomes 0, leaving only
// the music's 0.5.
INSTANTIATE_TEST_SUITE_P(
    Cases, MixBusTest,
    testing::Values(BusCase{"full", 1.0f, 1.0f, 1.0f, 0.75f},
                    BusCase{"music off", 0.0f, 1.0f, 1.0f, 0.25f},
                    BusCase{"sound off", 1.0f, 0.0f, 1.0f, 0.5f},
                    BusCase{"both at the default setting", 0.75f, 0.75f, 1.0f, 0.5625f},
                    BusCase{"master halves both", 1.0f, 0.5f, 0.5f, 0.3125f},
                    BusCase{"out of range clamps", 4.0f, -1.0f, 1.0f, 0.5f},
                    BusCase{"NaN refused keeps full", kNaN, kNaN, 1.0f, 0.75f}));

// The fixture depends on this reset to keep a bus volume set in one test from leaking into the
// next.
TEST_F(AudioTest, ListenerResetRestoresTheBuses) {
    engine::AudioBuses::SetVolume(engine::AudioBus::Music, 0.2f);
    engine::AudioBuses::SetVolume(engine::AudioBus::Sound, 0.3f);
    AudioListener::ResetState();
    EXPECT_FLOAT_EQ(engine::AudioBuses::Volume(engine::AudioBus::Music), 1.0f);
    EXPECT_FLOAT_EQ(engine::AudioBuses::Volume(engine::AudioBus::Sound), 1.0f);
}

// Each Mix of 4800 frames is 0.1 s. The first source plays one block, both stand still for the
// paused block, then both advance by one, ending at 0.2 s and 0.1 s.
TEST_F(AudioTest, PauseFreezesSourcesWhileMuteLetsThemRunOn) {
    AudioSource* paused = Source(ConstantClip(0.5f, 48000));
    AudioSource* muted = Source(ConstantClip(0.5f, 48000));
    muted->mute = true;
    paused->Play();
    audio->Mix(4800);
    muted->Play();

    AudioListener::SetPause(true);
    audio->Mix(4800);
    EXPECT_FLOAT_EQ(paused->time(), 0.1f);
    EXPECT_FLOAT_EQ(muted->time(), 0.0f);

    AudioListener::SetPause(false);
    audio->Mix(4800);
    EXPECT_FLOAT_EQ(paused->time(), 0.2f);
    EXPECT_FLOAT_EQ(muted->time(), 0.1f);
    // The muted source moves on in time but adds nothing, so the sum is 0.5 and not 1.0.
    EXPECT_FLOAT_EQ(Mixed().back(), 0.5f);
}

// A 400 Hz sine stored at clipRate and played at pitch must be heard at expectedHz.
struct PitchCase {
    int clipRate;
    float pitch;
    double expectedHz;
};

class PitchTest : public AudioTest, public testing::WithParamInterface<PitchCase> {};

TEST_P(PitchTest, PitchScalesTheFrequencyAcrossClipRates) {
    const PitchCase c = GetParam();
    // Two seconds of sound is enough for the fastest case, which uses up 1.5 s of clip in 0.5 s of
    // output.
    AudioSource* s = Source(SineClip(400.0, 2.0, c.clipRate));
    s->pitch = c.pitch;
    s->Play();
    audio->Mix(24000);
    // Over half a second, one zero crossing more or less shifts the estimate by 1 Hz, so the
    // tolerance allows about four.
    EXPECT_NEAR(CrossingHz(Left(24000), 48000), c.expectedHz, 4.0);
}

// Clip rates other than the mixer's must not change the tone: a 24000 Hz clip at pitch 1 advances
// half a clip frame per output frame. Pitch 10 is limited to 3, hence 1200 Hz and not 4000.
INSTANTIATE_TEST_SUITE_P(
    Cases, PitchTest,
    testing::Values(PitchCase{48000, 1.0f, 400.0}, PitchCase{48000, 2.0f, 800.0},
                    PitchCase{48000, 0.5f, 200.0}, PitchCase{24000, 1.0f, 400.0},
                    PitchCase{22050, 2.0f, 800.0}, PitchCase{48000, 10.0f, 1200.0}));

TEST_F(AudioTest, SlowPitchInterpolatesBetweenSamples) {
    AudioSource* s = Source(std::make_shared<const engine::AudioClip>(
        "Ramp", std::vector<float>{0.0f, 0.2f, 0.4f, -0.4f}, 1, 48000));
    s->pitch = 0.5f;
    s->Play();
    audio->Mix(8);
    // Positions advance by 0.5, so odd entries lie halfway between two samples, such as 0.0
    // between 0.4 and -0.4. The last, at position 3.5, lies halfway between -0.4 and silence,
    // since a clip that does not loop has no next sample.
    const std::vector<float> expected{0.0f, 0.1f, 0.2f, 0.3f, 0.4f, 0.0f, -0.4f, -0.2f};
    const std::vector<float> left = Left(8);
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_NEAR(left[i], expected[i], 1e-6f) << "frame " << i;
    }
    // Eight frames at half speed use up exactly the four clip frames.
    EXPECT_FALSE(s->isPlaying());
}

// Samples are interleaved left, right. Different values per channel would expose swapping or
// averaging.
TEST_F(AudioTest, StereoClipsKeepTheirChannels) {
    AudioSource* s = Source(std::make_shared<const engine::AudioClip>(
        "Stereo", std::vector<float>{0.25f, -0.5f, 0.25f, -0.5f}, 2, 48000));
    s->Play();
    audio->Mix(1);
    EXPECT_FLOAT_EQ(Mixed()[0], 0.25f);
    EXPECT_FLOAT_EQ(Mixed()[1], -0.5f);
}

TEST_F(AudioTest, AClipEndsUnlessItLoops) {
    AudioSource* once = Source(ConstantClip(0.25f, 4800));
    AudioSource* looped = Source(ConstantClip(0.5f, 4800));
    looped->loop = true;
    once->Play();
    looped->Play();

    // One frame short of the end, both clips still sound: 0.25 + 0.5 = 0.75. The next single frame
    // ends the one that does not loop.
    audio->Mix(4799);
    EXPECT_TRUE(once->isPlaying());
    EXPECT_FLOAT_EQ(Mixed().back(), 0.75f);
    audio->Mix(1);
    EXPECT_FALSE(once->isPlaying());

    // Ten trips round the 4800-frame clip; a gap or dip at any wrap would break the constant
    // level.
    audio->Mix(48000);
    EXPECT_TRUE(looped->isPlaying());
    for (float v : Left(48000)) {
        ASSERT_FLOAT_EQ(v, 0.5f);
    }
}

// The source's volume scales its one-shots too: the loop gives 0.1 x 0.5 = 0.05, the first
// one-shot 0.4 x 0.5 = 0.2, and the second, with its own 0.5, 0.1. They last 960 and 480 frames,
// so each 480-frame block begins with one voice fewer.
TEST_F(AudioTest, OneShotsOverlayTheClipAndEndOnTheirOwn) {
    AudioSource* s = Source(ConstantClip(0.1f, 100));
    s->loop = true;
    s->volume = 0.5f;
    s->Play();
    s->PlayOneShot(ConstantClip(0.4f, 960));
    s->PlayOneShot(ConstantClip(0.4f, 480), 0.5f);

    audio->Mix(480);
    EXPECT_FLOAT_EQ(Left(480).front(), 0.05f + 0.2f + 0.1f);
    audio->Mix(480);
    EXPECT_FLOAT_EQ(Left(480).front(), 0.05f + 0.2f);
    audio->Mix(480);
    EXPECT_FLOAT_EQ(Left(480).front(), 0.05f);

    // With the loop stopped, a one-shot alone must make the source count as playing, even though
    // its loop flag is still set.
    s->Stop();
    s->PlayOneShot(ConstantClip(0.4f, 480));
    EXPECT_TRUE(s->isPlaying());
    audio->Mix(480);
    EXPECT_FALSE(s->isPlaying()) << "a one-shot does not loop with the source";
}

TEST_F(AudioTest, StopDisableAndDestroyEndPlayback) {
    AudioSource* stopped = Source(ConstantClip(0.1f, 48000));
    AudioSource* disabled = Source(ConstantClip(0.2f, 48000));
    AudioSource* destroyed = Source(ConstantClip(0.4f, 48000));
    // Each source gets both a clip and a one-shot, since ending playback has to silence both
    // kinds.
    for (AudioSource* s : {stopped, disabled, destroyed}) {
        s->Play();
        s->PlayOneShot(ConstantClip(0.01f, 48000));
    }
    stopped->Stop();
    disabled->SetEnabled(false);
    // The pointer dangles after this, so the destroyed source is checked only through the silence
    // of the mix.
    engine::DestroyImmediate(&destroyed->gameObject());
    EXPECT_FALSE(stopped->isPlaying());
    EXPECT_FALSE(disabled->isPlaying());

    disabled->Play();
    EXPECT_FALSE(disabled->isPlaying()) << "a disabled source does not start";
    audio->Mix(10);
    for (float v : Mixed()) {
        ASSERT_EQ(v, 0.0f);
    }
}

// A source at the given distance from the listener, if there is one, and the gain it must play
// with.
struct SpatialCase {
    const char* name;
    bool spatial;
    bool listener;
    float distance;
    float expectedGain;
};

class SpatialTest : public AudioTest, public testing::WithParamInterface<SpatialCase> {};

TEST_P(SpatialTest, SpatialSourcesFadeWithDistanceToTheListener) {
    const SpatialCase c = GetParam();
    if (c.listener) {
        engine::GameObject* ears = engine::GameObject::Create("Camera");
        // Shares the source's x of 10, so the distance is the z offset alone. A mixer measuring
        // from the origin would get other gains.
        ears->transform().SetPosition({10.0f, 0.0f, 0.0f});
        ears->AddComponent<AudioListener>();
    }
    AudioSource* s = Source(ConstantClip(0.5f, 48000), {10.0f, 0.0f, c.distance});
    s->spatial = c.spatial;
    s->minDistance = 2.0f;
    s->maxDistance = 100.0f;
    s->Play();
    audio->Mix(1);
    EXPECT_FLOAT_EQ(Mixed()[0], 0.5f * c.expectedGain) << c.name;
}

// Up to the minimum distance the gain is 1, then it is minimum over distance: 2 / 8 = 0.25. Beyond
// the maximum it is 0, not 2 / 150. Without a listener there is nothing to measure from, so the
// source plays at full level.
INSTANTIATE_TEST_SUITE_P(Cases, SpatialTest,
                         testing::Values(SpatialCase{"not spatial", false, true, 50.0f, 1.0f},
                                         SpatialCase{"inside min distance", true, true, 1.0f, 1.0f},
                                         SpatialCase{"inverse distance", true, true, 8.0f, 0.25f},
                                         SpatialCase{"beyond max distance", true, true, 150.0f,
                                                     0.0f},
                                         SpatialCase{"no listener", true, false, 50.0f, 1.0f}));

// With two enabled listeners the one added last is active; disabling it hands over to the earlier
// one.
TEST_F(AudioTest, TheLatestEnabledListenerHears) {
    engine::GameObject* near = engine::GameObject::Create("Near");
    engine::GameObject* far = engine::GameObject::Create("Far");
    far->transform().SetPosition({0.0f, 0.0f, 40.0f});
    auto* nearEars = near->AddComponent<AudioListener>();
    auto* farEars = far->AddComponent<AudioListener>();
    EXPECT_EQ(AudioListener::active(), farEars);
    farEars->SetEnabled(false);
    EXPECT_EQ(AudioListener::active(), nearEars);
}

// A target frame rate's worth of frames is one second, so 48000 audio frames are due even with
// game time stopped.
TEST_F(AudioTest, HeadlessFramesMixTheFixedFrameTimeWhateverTheTimeScale) {
    AudioSource* s = Source(ConstantClip(0.5f, 480000));
    s->Play();
    engine::Time::SetTimeScale(0.0f);
    RunFrames(engine::Time::targetFrameRate());
    EXPECT_EQ(device->framesSubmitted(), 48000);
    EXPECT_FLOAT_EQ(s->time(), 1.0f);
}

// At 144 Hz one frame is worth 333.33 audio frames. Dropping the fraction would give 144 x 333 =
// 47952, 48 short, so the remainder has to carry over.
TEST_F(AudioTest, WindowFramesMixTheirRealTimeCarryingFractions) {
    for (int i = 0; i < 144; ++i) {
        engine.Frame(1.0 / 144.0);
    }
    EXPECT_NEAR(static_cast<double>(device->framesSubmitted()), 48000.0, 1.0);
    engine.Frame(0.01);
    EXPECT_NEAR(static_cast<double>(device->framesSubmitted()), 48480.0, 1.0);
}

TEST(AudioClipTest, RejectsMalformedDataAndZeroesNonFiniteSamples) {
    using engine::AudioClip;
    EXPECT_THROW(AudioClip("c", {0.0f}, 3, 48000), std::invalid_argument);
    EXPECT_THROW(AudioClip("c", {0.0f}, 1, 0), std::invalid_argument);
    // Three samples cannot be split evenly into frames of two channels.
    EXPECT_THROW(AudioClip("c", {0.0f, 0.0f, 0.0f}, 2, 48000), std::invalid_argument);
    // Two stereo frames: the infinity is frame 0 on the right, the NaN frame 1 on the left. Both
    // must read as 0 without the clip being rejected.
    const AudioClip clip("c", {0.5f, std::numeric_limits<float>::infinity(), kNaN, 0.25f}, 2, 8000);
    EXPECT_EQ(clip.frames(), 2);
    EXPECT_FLOAT_EQ(clip.lengthSeconds(), 2.0f / 8000.0f);
    EXPECT_EQ(clip.Sample(0, 1), 0.0f);
    EXPECT_EQ(clip.Sample(1, 0), 0.0f);
}

// Built to keep 4 frames, the device may hold up to twice that before it trims, so the test allows
// a range. The total submitted still counts the dropped frames.
TEST(NullAudioDeviceTest, KeepsABoundedTailOfTheNewestFrames) {
    engine::NullAudioDevice device(4);
    for (int i = 0; i < 20; ++i) {
        const float f = static_cast<float>(i);
        const std::vector<float> frame{f, -f};
        device.Submit(frame);
    }
    EXPECT_EQ(device.framesSubmitted(), 20);
    EXPECT_GE(device.framesKept(), 4);
    EXPECT_LE(device.framesKept(), 8);
    EXPECT_FLOAT_EQ(device.samples().back(), -19.0f);
    // Eight samples back is four stereo frames, so this is the left sample of frame 16, the oldest
    // one that must be kept.
    EXPECT_FLOAT_EQ(device.samples()[device.samples().size() - 8], 16.0f);
}

}  // namespace
