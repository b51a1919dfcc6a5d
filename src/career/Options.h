#pragma once

#include "career/GameLanguage.h"
#include "career/PrefsKeys.h"
#include "engine/platform/PlayerPrefs.h"
#include "foundation/EventDelegate.h"

namespace career {

// The player's settings: music and sound volume (0..1) and the steering method (tilt or the
// on-screen slider). Stored as three plain values, "OptionsMusicVol" and "OptionsSoundVol"
// (floats) and "SteeringMethod" (1 tilt, 0 touch); every change is stored, flushed and
// announced by its event. The volumes drive the mixer's music and sound buses.
//
// A stored tilt choice loads as touch on a phone with neither gyroscope nor accelerometer
// (and the next save stores touch); on the desktop the tilt keys always stand in for them. Before
// Load the settings are the defaults (0.75, 0.75, tilt) and the buses keep their own volume.
class Options {
public:
    static constexpr float defaultVolume = 0.75f;

    static float MusicVolume() { return musicVolume; }
    // A changed value (clamped into 0..1; NaN is ignored) is stored and saved, sets the music
    // bus, then raises MusicVolumeChanged. The current value changes nothing.
    static void SetMusicVolume(float value);
    static float SoundVolume() { return soundVolume; }
    // As SetMusicVolume, for the sound bus and SoundVolumeChanged.
    static void SetSoundVolume(float value);
    // Tilt steering (true) or the on-screen slider (false).
    static bool SteeringWithGyro() { return steeringWithGyro; }
    // A changed value is stored, raises SteeringMethodChangedEvent, then is saved.
    static void SetSteeringWithGyro(bool value);
    // Race the ghost of the best lap: stored as "GhostEnabled" (1 on; absent or 0 off).
    static bool GhostEnabled() { return engine::PlayerPrefs::GetInt(PrefsKeys::ghostEnabled) == 1; }
    static void SetGhostEnabled(bool on) {
        engine::PlayerPrefs::SetInt(PrefsKeys::ghostEnabled, on ? 1 : 0);
        engine::PlayerPrefs::Save();
    }

    // The language of the game's texts, stored as "Language" (1 English; absent or anything
    // else Chinese, the game's own). Stored and flushed when set.
    static GameLanguage Language() {
        return engine::PlayerPrefs::GetInt(PrefsKeys::language) == 1 ? GameLanguage::English
                                                                     : GameLanguage::Chinese;
    }
    static void SetLanguage(GameLanguage language) {
        engine::PlayerPrefs::SetInt(PrefsKeys::language, language == GameLanguage::English ? 1 : 0);
        engine::PlayerPrefs::Save();
    }

    // Reads the three settings (absent ones take the defaults, volumes clamped into 0..1) and
    // sets the buses.
    static void Load();
    // Writes the three settings and flushes the store; false if it could not write them.
    static bool Save();

    static inline EventDelegate<> MusicVolumeChanged;
    static inline EventDelegate<> SoundVolumeChanged;
    static inline EventDelegate<> SteeringMethodChangedEvent;

    // The settings of a fresh process, with no subscribers (tests).
    static void ResetState();

private:
    static inline float musicVolume = defaultVolume;
    static inline float soundVolume = defaultVolume;
    static inline bool steeringWithGyro = true;
};

}  // namespace career
