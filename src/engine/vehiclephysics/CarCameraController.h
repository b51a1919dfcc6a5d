#pragma once

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {

class GameObject;

// Chase camera on a camera object: follows its target from behind at a distance and a
// height, turning with it smoothly. SetCamera picks the mode and the target and sizes the
// chase to the target's colliders. The chase is kept clear of other bodies: a ray from above
// the target to where the camera wants to be finds the first solid collider that is not the
// target's (another car right behind after a hit, a wall beside a spin), and the camera stops
// kClearanceMetres short of it.
class CarCameraController : public Component {
public:
    static constexpr float kClearanceMetres = 0.5f;

    // 0 = chase from behind (the only mode the game uses).
    int mode = 0;
    Ref<GameObject> target;
    float distance = 6.0f;
    float height = 1.5f;
    // Added to the target's yaw, degrees.
    float yawAngle = 0.0f;
    // Vertical offset of the point looked at, relative to height (-height looks at the origin).
    float pitchAngle = -1.5f;
    // Follow rates per second (clamped to one step per frame).
    float rotationDamping = 3.0f;
    float heightDamping = 100.0f;

    // Mode and target, with the chase sized to the target: distance = 1.2 x its largest
    // collider size (at least 4), height = distance / 4, looking at the target's origin.
    // Game cameras built on this one extend it.
    virtual void SetCamera(int mode, GameObject* target);
    // Largest edge of the world boxes of the target's colliders (0 without colliders).
    static float LargestColliderSize(const GameObject& target);
    // Where a camera that wants to be at `wanted`, looking from `from` (a point of the
    // target's), can stand: `wanted`, or short of the first solid collider on the way that
    // is not part of the target.
    static glm::vec3 KeepClear(const GameObject& target, glm::vec3 from, glm::vec3 wanted);

    void LateUpdate() override;
};

}  // namespace engine
