/*
 * Builds a Bullet sphere from a radius and a scale.
 */
#include "engine/physics/SphereCollider.h"

#include <algorithm>

#include <btBulletCollisionCommon.h>

namespace engine {

void SphereCollider::SetRadius(float radius) {
    radius_ = std::max(0.0f, radius);
    ShapeChanged();
}

std::unique_ptr<btCollisionShape> SphereCollider::CreateShape(glm::vec3 scale) const {
    const float s = std::max(scale.x, std::max(scale.y, scale.z));
    // Radius 0.5 at scale (1, 3, 2) gives 1.5; radius 0 still gives 0.001.
    return std::make_unique<btSphereShape>(std::max(radius_ * s, 0.001f));
}

}  // namespace engine
