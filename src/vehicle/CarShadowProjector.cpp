/*
 * Keeps a spawned projector hanging over a target and aimed at it, using an offset that Init
 * scales and LateUpdate reapplies.
 */
#include "vehicle/CarShadowProjector.h"

#include <glm/gtc/quaternion.hpp>

#include "engine/core/GameObject.h"
#include "foundation/CreationHelper.h"

namespace vehicle {

CarShadowProjector* CarShadowProjector::CreateFor(engine::Transform* target, float sizeFactor) {
    auto* projector =
        CreationHelper::SpawnLocal<CarShadowProjector>(kTemplatePath, nullptr, glm::vec3(0.0f));
    if (projector != nullptr) {
        projector->Init(target, sizeFactor);
    }
    return projector;
}

void CarShadowProjector::Init(engine::Transform* newTarget, float sizeFactor) {
    target = newTarget;
    // Scales the stored offset in place, so a second Init multiplies again: from the default 6, a
    // factor of 1.5 gives 9.
    offset.y *= sizeFactor;
}

void CarShadowProjector::LateUpdate() {
    if (target == nullptr) {
        return;
    }
    engine::Transform& tf = transform();
    const glm::vec3 targetPosition = target->position();
    tf.SetPosition(targetPosition + offset);
    tf.LookAt(targetPosition, offset);
    const glm::vec3 angles = tf.localEulerAngles();
    // Only yaw is copied, so the target's pitch and roll do not turn the projector.
    tf.SetLocalEulerAngles({angles.x, target->localEulerAngles().y, angles.z});
}

}  // namespace vehicle
