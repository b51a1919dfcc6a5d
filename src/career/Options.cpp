/*
 * Keeps the volumes and the steering method in static fields and carries each change to the
 * preferences, the audio buses and the subscribers. The setters drop values that change nothing,
 * and both volume setters share ChangeVolume. Load fills the fields and the buses without raising
 * an event, so code that reads a setting earlier has to read it again.
 */
#include "career/Options.h"

#include <algorithm>
#include <cmath>

#include "career/PrefsKeys.h"
#include "engine/audio/AudioBus.h"
#include "engine/core/Application.h"
#include "engine/platform/DeviceInfo.h"
#include "engine/platform/PlayerPrefs.h"
#include "foundation/EventExtensions.h"

namespace career {

namespace {

using engine::PlayerPrefs;

constexpr int kTilt = 1;
constexpr int kTouch = 0;

float Volume(float value) {
    return std::clamp(value, 0.0f, 1.0f);
}

// Stores a changed volume: saved, given to its bus, then announced.
void ChangeVolume(float& volume, float value, engine::AudioBus bus,
                  const EventDelegate<>& changed) {
    // NaN needs its own test because it compares unequal to everything and would pass as a change.
    // The clamped value is compared, so 1.5 at full volume does nothing.
    if (std::isnan(value) || Volume(value) == volume) {
        return;
    }
    volume = Volume(value);
    Options::Save();
    engine::AudioBuses::SetVolume(bus, volume);
    EventExtensions::EventExtensions::Fire(changed);
}

}  // namespace

void Options::SetMusicVolume(float value) {
    ChangeVolume(musicVolume, value, engine::AudioBus::Music, MusicVolumeChanged);
}

void Options::SetSoundVolume(float value) {
    ChangeVolume(soundVolume, value, engine::AudioBus::Sound, SoundVolumeChanged);
}

void Options::SetSteeringWithGyro(bool value) {
    if (value == steeringWithGyro) {
        return;
    }
    // Assigned before the event, so a subscriber reads the new method, and one that sets the same
    // value again returns early instead of recursing.
    steeringWithGyro = value;
    EventExtensions::EventExtensions::Fire(SteeringMethodChangedEvent);
    Save();
}

void Options::Load() {
    musicVolume = Volume(PlayerPrefs::GetFloat(PrefsKeys::optionsMusicVol, defaultVolume));
    soundVolume = Volume(PlayerPrefs::GetFloat(PrefsKeys::optionsSoundVol, defaultVolume));
    // On the desktop the tilt keys stand in for a phone's gyroscope, whatever sensors it has.
    const bool canTilt = engine::Application::platform() == engine::RuntimePlatform::Linux ||
                         engine::DeviceInfo::supportsGyroscope() ||
                         engine::DeviceInfo::supportsAccelerometer();
    // An absent value counts as tilt; a stored value other than 1 means touch.
    steeringWithGyro = PlayerPrefs::GetInt(PrefsKeys::steeringMethod, kTilt) == kTilt && canTilt;
    engine::AudioBuses::SetVolume(engine::AudioBus::Music, musicVolume);
    engine::AudioBuses::SetVolume(engine::AudioBus::Sound, soundVolume);
}

bool Options::Save() {
    PlayerPrefs::SetFloat(PrefsKeys::optionsMusicVol, musicVolume);
    PlayerPrefs::SetFloat(PrefsKeys::optionsSoundVol, soundVolume);
    PlayerPrefs::SetInt(PrefsKeys::steeringMethod, steeringWithGyro ? kTilt : kTouch);
    return PlayerPrefs::Save();
}

// Leaves the stored values and the bus volumes as they are.
void Options::ResetState() {
    musicVolume = defaultVolume;
    soundVolume = defaultVolume;
    steeringWithGyro = true;
    MusicVolumeChanged.Clear();
    SoundVolumeChanged.Clear();
    SteeringMethodChangedEvent.Clear();
}

}  // namespace career
