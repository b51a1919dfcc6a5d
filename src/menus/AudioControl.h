#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "foundation/SoundType.h"

namespace engine {
class AudioSource;
}

namespace menus {

// The process-wide owner of the menu music and the button sounds, kept across scene changes.
// The sources play on the mixer's music and sound buses, which carry the player's volumes
// (career::Options), so a volume change is heard at once; the sources keep their own base
// volumes. Stopping the music fades it out over 0.3 s of game time.
class AudioControl : public engine::Component {
public:
    static constexpr float kStopSeconds = 0.3f;

    static inline AudioControl* instance = nullptr;

    // Scene settings.
    engine::Ref<engine::AudioSource> buttonSound;
    engine::Ref<engine::AudioSource> magicSound;
    engine::Ref<engine::AudioSource> music;

    AudioControl();
    void Awake() override;
    void OnDestroy() override;

    void Play(SoundType type);
    void StartMusic();
    void StopMusic();
    float musicBaseVolume() const { return musicBaseVolume_; }

private:
    engine::Routine MusicStopper();

    float musicBaseVolume_ = 1.0f;
};

}  // namespace menus
