/*
 * Builds a Bullet capsule from a radius, a full height and an axis; the setters clamp negative
 * sizes to zero and ask for a rebuild through ShapeChanged.
 */
#include "engine/physics/CapsuleCollider.h"

#include <algorithm>

#include <btBulletCollisionCommon.h>

namespace engine {

void CapsuleCollider::SetRadius(float radius) {
    radius_ = std::max(0.0f, radius);
    ShapeChanged();
}

void CapsuleCollider::SetHeight(float height) {
    height_ = std::max(0.0f, height);
    ShapeChanged();
}

void CapsuleCollider::SetDirection(Axis axis) {
    direction_ = axis;
    ShapeChanged();
}

std::unique_ptr<btCollisionShape> CapsuleCollider::CreateShape(glm::vec3 scale) const {
    const int axis = static_cast<int>(direction_);
    const float along = scale[axis];
    // Caps stay round, so the larger cross scale counts. With radius 0.5, height 2, axis Y and
    // scale (1, 3, 2): across is 2, radius 1, cylinder 6 - 2 = 4.
    const float across = std::max(scale[(axis + 1) % 3], scale[(axis + 2) % 3]);
    const float radius = std::max(radius_ * across, 0.001f);
    // The straight part; a capsule shorter than its two caps is a sphere.
    const float cylinder = std::max(height_ * along - 2.0f * radius, 0.0f);
    switch (direction_) {
        case Axis::X:
            return std::make_unique<btCapsuleShapeX>(radius, cylinder);
        case Axis::Y:
            return std::make_unique<btCapsuleShape>(radius, cylinder);
        case Axis::Z:
            return std::make_unique<btCapsuleShapeZ>(radius, cylinder);
    }
    return nullptr;
}

}  // namespace engine
