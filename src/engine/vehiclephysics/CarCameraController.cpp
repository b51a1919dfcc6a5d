/*
 * Places a chase camera behind its target once per frame, after a call to SetCamera has chosen the
 * target and derived distance and height from its colliders. LateUpdate eases the camera's own yaw
 * and height towards the target's, works out a spot behind it, lets KeepClear shorten the way
 * there and then turns to look. The camera's transform is the only smoothing state, so anything
 * else that moves it changes where the next frame starts.
 */
#include "engine/vehiclephysics/CarCameraController.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/MathUtil.h"
#include "engine/core/Scheduler.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"

namespace engine {

float CarCameraController::LargestColliderSize(const GameObject& target) {
    Physics::SyncTransforms();  // colliders added this frame have their shapes
    float largest = 0.0f;
    for (const Collider* c : target.GetComponentsInChildren<Collider>()) {
        if (c->isTrigger()) {
            continue;
        }
        const glm::vec3 size = c->bounds().size();
        largest = std::max({largest, size.x, size.y, size.z});
    }
    return largest;
}

glm::vec3 CarCameraController::KeepClear(const GameObject& target, glm::vec3 from,
                                         glm::vec3 wanted) {
    const glm::vec3 way = wanted - from;
    const float length = glm::length(way);
    // Avoids dividing by a length near zero; written as a negation so that NaN also returns here.
    if (!(length > 1e-4f)) {
        return wanted;
    }
    const glm::vec3 direction = way / length;
    const Transform& own = target.transform();
    // The ray goes past the wanted point by the clearance, so a wall just behind the camera counts
    // too: wanted at 6 m with a wall at 6.2 m gives 5.7 m. The first foreign hit decides, which
    // relies on hits coming nearest first.
    for (const RaycastHit& hit :
         Physics::RaycastAll(from, direction, length + kClearanceMetres, Physics::kAllLayers,
                             QueryTriggerInteraction::Ignore)) {
        if (hit.collider == nullptr || hit.collider->transform().IsChildOf(own)) {
            continue;
        }
        return from + direction * std::max(hit.distance - kClearanceMetres, 0.0f);
    }
    return wanted;
}

void CarCameraController::SetCamera(int newMode, GameObject* newTarget) {
    mode = newMode;
    target = newTarget;
    // Without a target the old chase sizes stay, and LateUpdate does nothing.
    if (newTarget == nullptr) {
        return;
    }
    rotationDamping = 3.0f;
    heightDamping = 100.0f;
    // A largest size of 4.5 gives distance 5.4 and height 1.35; no solid colliders gives 4 and 1.
    distance = std::max(1.2f * LargestColliderSize(*newTarget), 4.0f);
    height = 0.25f * distance;
    pitchAngle = -height;
}

void CarCameraController::LateUpdate() {
    GameObject* t = target.get();
    if (t == nullptr) {
        return;
    }
    const float dt = Time::deltaTime();
    const Transform& goal = t->transform();
    Transform& self = transform();
    const float wantedYaw = goal.eulerAngles().y + yawAngle;
    const float wantedHeight = goal.position().y + height;
    const float yaw = math::LerpAngle(self.eulerAngles().y, wantedYaw, rotationDamping * dt);
    const float y = math::Lerp(self.position().y, wantedHeight, heightDamping * dt);
    // Uses the smoothed yaw alone, so the camera swings out in turns and ignores the target's
    // pitch and roll.
    glm::vec3 position =
        goal.position() - math::Rotate(math::Euler(0, yaw, 0), math::kForward) * distance;
    position.y = y;
    self.SetPosition(KeepClear(*t, goal.position() + glm::vec3(0, height, 0), position));
    self.LookAt(goal.position() + glm::vec3(0, height + pitchAngle, 0));
}

}  // namespace engine
