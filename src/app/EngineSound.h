#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class AudioSource;
class Drivetrain;
}  // namespace engine

namespace app {

// A car's engine note: the low and the high engine loops, each on its own spatial source
// under the car, pitched and blended by the drivetrain's revs every frame.
class EngineSound : public engine::Component {
public:
    // The whole note's loudness; the layers' blend keeps the power constant under it.
    float volume = 0.6f;
    // Full loudness up to this distance from the listener (metres).
    static constexpr float kMinDistance = 6.0f;

    static EngineSound* AddTo(engine::GameObject& car);

    void Start() override;
    void Update() override;

    engine::AudioSource* low() const { return low_.get(); }
    engine::AudioSource* high() const { return high_.get(); }

private:
    engine::Ref<engine::Drivetrain> drivetrain_;
    engine::Ref<engine::AudioSource> low_;
    engine::Ref<engine::AudioSource> high_;
};

}  // namespace app
