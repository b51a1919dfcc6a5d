#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Scheduler.h"  // completes Component for derived classes

namespace engine {

// The ears of the scene: spatial sources are attenuated by their distance to the most
// recently enabled listener. The master volume and pause are process-wide, as the game
// mutes and pauses all audio at once.
class AudioListener : public Component {
public:
    void OnEnable() override;
    void OnDisable() override;

    // The listener spatial sources are heard from; null when none is enabled.
    static AudioListener* active();

    // Master volume 0..1 applied to the whole mix; out-of-range values are clamped and a
    // non-finite value is refused (the volume stays).
    static float volume() { return volume_; }
    static void SetVolume(float volume);
    // While paused the mix is silent and no source advances.
    static bool pause() { return pause_; }
    static void SetPause(bool pause) { pause_ = pause; }
    // Back to full master and bus volumes, not paused (fresh process state for tests).
    static void ResetState();

private:
    static inline std::vector<AudioListener*> live_;
    static inline float volume_ = 1.0f;
    static inline bool pause_ = false;
};

}  // namespace engine
