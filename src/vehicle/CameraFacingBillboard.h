#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace vehicle {

// Keeps a scene object turned the same way as the race camera, so flat signs and sprites
// always face the player.
class CameraFacingBillboard : public engine::Component {
public:
    engine::Transform* myTransform = nullptr;
    // The race camera's object, taken when this starts.
    engine::Ref<engine::GameObject> cameraObject;

    void Start() override;
    void Update() override;
};

}  // namespace vehicle
