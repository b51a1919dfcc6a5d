#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <vector>

#include "engine/audio/AudioBus.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Scheduler.h"  // completes Component for derived classes

namespace engine {

// Plays clips from its object. Play runs `clip` from the start (looping with `loop`);
// PlayOneShot lays further clips over it that end on their own. Volume, pitch, mute and the
// spatial settings are read at every mix, so they can change while a clip plays (the engine
// sound follows the revs through `pitch`). Disabling the source stops it.
class AudioSource : public Component {
public:
    static constexpr float kMinPitch = 0.05f;
    static constexpr float kMaxPitch = 3.0f;
    // One-shots beyond this drop the oldest, so a burst of sparks costs bounded work.
    static constexpr size_t kMaxOneShots = 16;

    AudioClipPtr clip;
    // 0..1 (clamped when mixed).
    float volume = 1.0f;
    // Whose volume setting this source follows: effects and voices on Sound, music on Music.
    AudioBus bus = AudioBus::Sound;
    // Playback rate: 2 plays an octave up and twice as fast. Clamped to kMinPitch..kMaxPitch.
    float pitch = 1.0f;
    bool loop = false;
    // A muted source keeps playing silently.
    bool mute = false;
    // Spatial sources fade with distance to the listener: full up to minDistance, then
    // minDistance / distance, silent beyond maxDistance.
    bool spatial = false;
    float minDistance = 1.0f;
    float maxDistance = 500.0f;

    ~AudioSource() override;
    void OnEnable() override;
    void OnDisable() override;

    // Restarts `clip` from its beginning; nothing without a clip or while disabled.
    void Play();
    // Stops the clip and every one-shot.
    void Stop();
    void PlayOneShot(AudioClipPtr oneShot, float volumeScale = 1.0f);
    bool isPlaying() const { return main_.has_value() || !oneShots_.empty(); }
    // Playback position of the clip started by Play, in seconds of the clip; 0 when stopped.
    float time() const;

    // Enabled sources on active objects, in the order they were enabled.
    static const std::vector<AudioSource*>& allSources() { return live_; }

private:
    friend class AudioSystem;

    struct Voice {
        AudioClipPtr clip;
        double position = 0.0;  // frames of the clip
        float volumeScale = 1.0f;
    };

    // Gain from distance for a spatial source (1 when not spatial or with no listener).
    float Attenuation() const;
    // Adds this source's voices, times gain, into interleaved stereo output at outputRate
    // and advances them; voices that reach their end stop.
    void Mix(std::span<float> out, int outputRate, float gain);
    // Advances without output (a muted or inaudible source still moves on).
    void Advance(int frames, int outputRate);

    static inline std::vector<AudioSource*> live_;

    std::optional<Voice> main_;
    std::vector<Voice> oneShots_;
};

}  // namespace engine
