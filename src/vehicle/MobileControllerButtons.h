#pragma once

#include <map>
#include <variant>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Camera;
class Transform;
}  // namespace engine

namespace vehicle {

class PedalButton;
class SteeringSlider;

// The race scene's on-screen driving controls, where every car's input controller finds
// them. It also serves their touches: each finger goes to the control it went down on (a ray
// from the controls' camera against their colliders) for its whole life, so a pedal can be
// held while another finger steers.
class MobileControllerButtons : public engine::Component {
public:
    static inline MobileControllerButtons* instance = nullptr;
    // Length of the touch rays.
    static constexpr float kTouchDistance = 100.0f;

    PedalButton* throttleButton = nullptr;
    PedalButton* brakeButton = nullptr;
    PedalButton* handbrakeButton = nullptr;
    PedalButton* gearUpButton = nullptr;
    PedalButton* gearDownButton = nullptr;
    SteeringSlider* steeringSlider = nullptr;
    // Where the handbrake goes with tilt steering.
    engine::Transform* tiltHandbrakeSpot = nullptr;
    // The camera the controls are drawn by; the scene's main camera when left empty.
    engine::Camera* cam = nullptr;
    uint32_t layerMask = 0xFFFFFFFFu;

    MobileControllerButtons();
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    using Target = std::variant<engine::Ref<PedalButton>, engine::Ref<SteeringSlider>>;
    void TouchBegan(int fingerId, glm::vec2 position);

    std::map<int, Target> touchedObjects_;
};

}  // namespace vehicle
