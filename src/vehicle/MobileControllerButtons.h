#pragma once

#include "engine/core/Component.h"

class BoolButton;

namespace engine {
class Transform;
}  // namespace engine

namespace vehicle {

class SteeringSlider;

// The race scene's on-screen driving controls, where every car's input controller finds
// them. Their touches are served by the race HUD's multi-touch dispatcher, not here. With
// tilt steering the slider's place is free, so the handbrake moves to tiltHandbrakeSpot.
class MobileControllerButtons : public engine::Component {
public:
    static inline MobileControllerButtons* instance = nullptr;

    BoolButton* throttleButton = nullptr;
    BoolButton* brakeButton = nullptr;
    BoolButton* handbrakeButton = nullptr;
    BoolButton* gearUpButton = nullptr;
    BoolButton* gearDownButton = nullptr;
    SteeringSlider* steeringSlider = nullptr;
    engine::Transform* tiltHandbrakeSpot = nullptr;

    MobileControllerButtons();
    void Start() override;
    void OnDestroy() override;
};

}  // namespace vehicle
