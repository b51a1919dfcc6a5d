/*
 * Covers the player's settings: two volumes and the choice between tilt and touch steering. The
 * load cases prepare the platform, the sensors and the store, call Load, and expect the values
 * both in Options and on the audio buses. The other tests follow a setter, which clamps the value,
 * updates the bus, saves to disk and raises its event, or does none of this when nothing changes.
 */
#include "career/Options.h"

#include <gtest/gtest.h>

#include <limits>

#include "CareerTest.h"
#include "engine/audio/AudioBus.h"
#include "engine/core/Application.h"
#include "engine/platform/DeviceInfo.h"
#include "engine/platform/PlayerPrefs.h"
#include "support/NamedCases.h"

namespace {

using career::Options;
using engine::AudioBus;
using engine::AudioBuses;
using engine::PlayerPrefs;

struct LoadCase {
    const char* name;
    engine::RuntimePlatform platform;
    bool gyroscope;
    bool accelerometer;
    // What the store holds; a negative volume or steering means the key is absent.
    float storedMusic;
    // The sentinel is negative because 0 is a real stored value: silence for a volume, touch for
    // the steering.
    float storedSound;
    int storedSteering;
    float music;
    float sound;
    bool tilt;
};

class OptionsLoadTest : public CareerTest, public testing::WithParamInterface<LoadCase> {};

TEST_P(OptionsLoadTest, LoadsTheSettingsAndSetsTheBuses) {
    const LoadCase& c = GetParam();
    // Platform and sensors have to be in place before Load, because they decide the steering when
    // none is stored.
    engine::Application::SetPlatform(c.platform);
    engine::DeviceInfo::SetMotionSensors(c.gyroscope, c.accelerometer);
    if (c.storedMusic >= 0) {
        PlayerPrefs::SetFloat("OptionsMusicVol", c.storedMusic);
    }
    if (c.storedSound >= 0) {
        PlayerPrefs::SetFloat("OptionsSoundVol", c.storedSound);
    }
    if (c.storedSteering >= 0) {
        PlayerPrefs::SetInt("SteeringMethod", c.storedSteering);
    }
    Options::Load();
    EXPECT_FLOAT_EQ(Options::MusicVolume(), c.music);
    EXPECT_FLOAT_EQ(Options::SoundVolume(), c.sound);
    EXPECT_EQ(Options::SteeringWithGyro(), c.tilt);
    // The buses are checked apart from the getters: a loaded volume that never reached its bus
    // would not be heard.
    EXPECT_FLOAT_EQ(AudioBuses::Volume(AudioBus::Music), c.music);
    EXPECT_FLOAT_EQ(AudioBuses::Volume(AudioBus::Sound), c.sound);
}

constexpr auto kPhone = engine::RuntimePlatform::Android;
constexpr auto kDesktop = engine::RuntimePlatform::Linux;

INSTANTIATE_TEST_SUITE_P(Cases, OptionsLoadTest,
                         testing::Values(LoadCase{"fresh phone with a gyroscope", kPhone, true,
                                                  false, -1, -1, -1, 0.75f, 0.75f, true},
                                         LoadCase{"fresh phone with an accelerometer", kPhone,
                                                  false, true, -1, -1, -1, 0.75f, 0.75f, true},
                                         LoadCase{"fresh phone without motion sensors", kPhone,
                                                  false, false, -1, -1, -1, 0.75f, 0.75f, false},
                                         LoadCase{"the desktop tilts by keys", kDesktop, false,
                                                  false, -1, -1, -1, 0.75f, 0.75f, true},
                                         LoadCase{"stored settings", kPhone, true, true, 0.25f,
                                                  0.5f, 0, 0.25f, 0.5f, false},
                                         LoadCase{"volumes out of range clamp", kPhone, true, true,
                                                  1.5f, 0.0f, 1, 1.0f, 0.0f, true},
                                         LoadCase{"any steering value but 1 is touch", kDesktop,
                                                  true, true, -1, -1, 2, 0.75f, 0.75f, false}));

class OptionsTest : public CareerTest {};

TEST_F(OptionsTest, AChangeIsSavedSetsItsBusAndRaisesItsEventOnce) {
    Options::Load();
    int musicEvents = 0;
    int soundEvents = 0;
    int steeringEvents = 0;
    Options::MusicVolumeChanged.Add([&] { ++musicEvents; });
    Options::SoundVolumeChanged.Add([&] { ++soundEvents; });
    Options::SteeringMethodChangedEvent.Add([&] { ++steeringEvents; });

    Options::SetMusicVolume(0.2f);
    EXPECT_EQ(musicEvents, 1);
    EXPECT_EQ(soundEvents, 0);
    EXPECT_FLOAT_EQ(AudioBuses::Volume(AudioBus::Music), 0.2f);
    EXPECT_FLOAT_EQ(AudioBuses::Volume(AudioBus::Sound), 0.75f);
    // Read through a second connection, so the setter must have saved by itself; a value still
    // waiting in the open store would not be seen.
    EXPECT_FLOAT_EQ(OnDisk()->GetFloat("OptionsMusicVol"), 0.2f);

    // The clamp comes before the save: 3.0 ends up as 1.0 in memory and on disk, and the event is
    // raised once for it.
    Options::SetSoundVolume(3.0f);
    EXPECT_EQ(soundEvents, 1);
    EXPECT_FLOAT_EQ(Options::SoundVolume(), 1.0f);
    EXPECT_FLOAT_EQ(OnDisk()->GetFloat("OptionsSoundVol"), 1.0f);

    Options::SetSteeringWithGyro(false);
    EXPECT_EQ(steeringEvents, 1);
    // The default of -1 tells a stored 0 from a missing key.
    EXPECT_EQ(OnDisk()->GetInt("SteeringMethod", -1), 0);
}

// Load is not called, so the setters compare with the starting values, 0.75 for both volumes and
// tilt steering.
TEST_F(OptionsTest, SettingTheCurrentValueNeitherSavesNorRaises) {
    int events = 0;
    Options::MusicVolumeChanged.Add([&] { ++events; });
    Options::SoundVolumeChanged.Add([&] { ++events; });
    Options::SteeringMethodChangedEvent.Add([&] { ++events; });
    Options::SetMusicVolume(0.75f);
    Options::SetSoundVolume(0.75f);
    // NaN is unequal to every number, itself included, so a plain test for a changed value would
    // let it through; it has to be dropped and the 0.75 kept.
    Options::SetSoundVolume(std::numeric_limits<float>::quiet_NaN());
    Options::SetSteeringWithGyro(true);
    EXPECT_EQ(events, 0);
    EXPECT_FALSE(OnDisk()->HasKey("OptionsMusicVol"));
    EXPECT_FALSE(OnDisk()->HasKey("SteeringMethod"));
    EXPECT_FLOAT_EQ(Options::SoundVolume(), 0.75f);
}

}  // namespace
