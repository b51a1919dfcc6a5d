/*
 * Keeps one AudioControl alive through the static instance and makes it the handler for button
 * sounds. Play picks a source by sound type, while StartMusic and StopMusic both act on the
 * MusicStopper routine, registered in the constructor. The volume read in Awake is the level a
 * fade starts from and the one put back afterwards.
 */
#include "menus/AudioControl.h"

#include <algorithm>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "foundation/ButtonWithSound.h"
#include "foundation/ComponentScheduler.h"

namespace menus {

AudioControl::AudioControl() {
    RegisterRoutine("MusicStopper", [this] { return MusicStopper(); });
}

void AudioControl::Awake() {
    if (instance != nullptr && instance != this) {
        engine::Destroy(&gameObject());
        return;
    }
    instance = this;
    engine::DontDestroyOnLoad(&gameObject());
    if (music) {
        music->bus = engine::AudioBus::Music;
        musicBaseVolume_ = music->volume;
    }
    for (engine::AudioSource* effect : {buttonSound.get(), magicSound.get()}) {
        if (effect != nullptr) {
            effect->bus = engine::AudioBus::Sound;
        }
    }
    ButtonWithSound::soundPlayer = [this](SoundType type) { Play(type); };
}

void AudioControl::OnDestroy() {
    // A duplicate destroyed in Awake also gets here, and must not clear the pointer and handler of
    // the surviving one.
    if (instance == this) {
        instance = nullptr;
        ButtonWithSound::soundPlayer = nullptr;
    }
}

void AudioControl::Play(SoundType type) {
    engine::AudioSource* source = type == SoundType::CarSwap ? magicSound.get() : buttonSound.get();
    if (source != nullptr) {
        source->Play();
    }
}

void AudioControl::StartMusic() {
    // A fade still running would go on lowering the volume and then stop the music just started.
    ComponentScheduler::StopRoutine(*this, CS_ROUTINE(AudioControl::MusicStopper));
    if (engine::AudioSource* source = music.get()) {
        source->volume = musicBaseVolume_;
        source->loop = true;
        source->Play();
    }
}

void AudioControl::StopMusic() {
    ComponentScheduler::RestartRoutine(*this, CS_ROUTINE(AudioControl::MusicStopper));
}

engine::Routine AudioControl::MusicStopper() {
    for (float t = kStopSeconds; t > 0.0f; t -= engine::Time::deltaTime()) {
        if (music) {
            // Falls in a straight line: with 0.15 s of the 0.3 left, the volume is half the base.
            music->volume = musicBaseVolume_ * t / kStopSeconds;
        }
        co_await engine::NextFrame{};
    }
    if (music) {
        music->Stop();
        music->volume = musicBaseVolume_;
    }
}

}  // namespace menus
