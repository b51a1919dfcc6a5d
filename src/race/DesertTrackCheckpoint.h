#pragma once

#include <glm/glm.hpp>

#include "engine/core/Ref.h"
#include "race/TrackCheckpoint.h"

namespace engine {
class RendererComponent;
class Transform;
}  // namespace engine

namespace race {

// A Desert gate: its ring shows, turned to the camera and spinning, only while the gate is the
// player's next target, and fades in and out as the target changes.
class DesertTrackCheckpoint : public TrackCheckpoint {
public:
    static constexpr float kAppearSeconds = 0.5f;
    static constexpr float kFadeInSeconds = 1.0f;
    static constexpr float kFadeOutSeconds = 1.5f;
    static constexpr float kGrownScale = 1.3f;
    static constexpr float kSpinDegreesPerSecond = 40.0f;

    engine::Ref<engine::RendererComponent> ring;  // scene setting
    engine::Ref<engine::Transform> ringTransform;
    engine::Ref<engine::Transform> cameraTransform;
    float rotationAngle = 0.0f;
    float yRotationAngle = 0.0f;
    glm::vec3 ringInitialScale{1.0f};

    DesertTrackCheckpoint();
    void Start() override;
    void Update() override;

    void ToggleActive(bool enable) override;
    // Called by name once a fade is over: ring and spin follow `activated`.
    void FadeFinished();

private:
    bool started_ = false;
};

}  // namespace race
