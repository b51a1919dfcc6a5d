#include "engine/physics/BoxCollider.h"

#include <btBulletCollisionCommon.h>

#include "engine/physics/BulletMath.h"

namespace engine {

void BoxCollider::SetSize(glm::vec3 size) {
    size_ = glm::abs(size);
    ShapeChanged();
}

std::unique_ptr<btCollisionShape> BoxCollider::CreateShape(glm::vec3 scale) const {
    // Bullet keeps a margin inside the box; a tiny box would lose its size to it.
    const glm::vec3 half = glm::max(size_ * scale * 0.5f, glm::vec3(0.005f));
    auto shape = std::make_unique<btBoxShape>(bt::ToBt(half));
    shape->setMargin(std::min(0.04f, std::min(half.x, std::min(half.y, half.z)) * 0.5f));
    return shape;
}

}  // namespace engine
