#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
}

namespace vehicle {

// The blob shadow under a car: a separate scene object that follows the car's position and
// heading. Twice a second a ray straight down decides whether the car is in the air (the
// shadow hides) or back on the ground (it shows again).
class ShadowController : public engine::Component {
public:
    static constexpr const char* kTemplatePath = "Common/Prefabs/Shadow";
    // Further than this above the ground the car counts as airborne.
    static constexpr float kGroundDistance = 1.0f;

    engine::Ref<engine::GameObject> shadow;
    float checkIntervalTime = 0.5f;
    float timePassed = 0.0f;
    float offsetVal = 0.53f;

    void Start() override;
    void Update() override;

private:
    void CheckGround();
};

}  // namespace vehicle
