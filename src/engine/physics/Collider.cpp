/*
 * Holds a collider's settings and passes enabling, disabling and setting changes on to the physics
 * world, which does the actual work. The setters store their value first and then call
 * ShapeChanged, so a rebuild sees the new one.
 */
#include "engine/physics/Collider.h"

#include <btBulletCollisionCommon.h>

#include "engine/core/GameObject.h"
#include "engine/core/Scheduler.h"

#include "engine/physics/BulletMath.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

Collider::Collider() = default;
Collider::~Collider() = default;

void Collider::SetTrigger(bool trigger) {
    if (trigger != isTrigger_) {
        isTrigger_ = trigger;
        ShapeChanged();
    }
}

void Collider::SetCenter(glm::vec3 center) {
    center_ = center;
    ShapeChanged();
}

void Collider::SetSharedMaterial(std::shared_ptr<PhysicMaterial> material) {
    material_ = std::move(material);
    ShapeChanged();
}

Bounds Collider::bounds() const {
    if (!inWorld_ || !shape_) {
        return {};
    }
    // The shape already carries the world scale, so the pose holds only rotation and position;
    // TransformPoint scales the centre offset with the object.
    const btTransform pose(bt::ToBt(transform().rotation()),
                           bt::ToBt(transform().TransformPoint(center_)));
    btVector3 lo;
    btVector3 hi;
    shape_->getAabb(pose, lo, hi);
    const glm::vec3 min = bt::ToGlm(lo);
    const glm::vec3 max = bt::ToGlm(hi);
    return {(min + max) * 0.5f, max - min};
}

void Collider::OnEnable() {
    PhysicsWorld::Instance().QueueAttach(*this);
}

void Collider::OnDisable() {
    if (world_ != nullptr) {
        world_->Detach(*this);
    }
}

void Collider::ShapeChanged() {
    if (world_ != nullptr && (inWorld_ || queued_)) {
        world_->Rebuild(*this);
    }
}

}  // namespace engine
