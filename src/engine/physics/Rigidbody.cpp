/*
 * Keeps a body's settings in plain fields and carries them over to a Bullet body while one exists.
 * Damping, sleeping and gravity are pushed together by ApplySettings, while changes of mass,
 * kinematic state or centre of mass are handed to PhysicsWorld. Forces and torques need a live
 * body that is not kinematic and are dropped otherwise. Calls that set it moving also wake the
 * body, since Bullet does not move a sleeping one.
 */
#include "engine/physics/Rigidbody.h"

#include <algorithm>
#include <cmath>

#include <btBulletDynamicsCommon.h>

#include "engine/core/GameObject.h"
#include "engine/core/Scheduler.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

using bt::ToBt;
using bt::ToGlm;

Rigidbody::Rigidbody() = default;
Rigidbody::~Rigidbody() = default;

void Rigidbody::OnEnable() {
    PhysicsWorld::Instance().AttachBody(*this);
}

// Leaves through world_ and not Instance(), which follows the current engine and could even create
// a world.
void Rigidbody::OnDisable() {
    if (world_ != nullptr) {
        world_->DetachBody(*this);
    }
}

// Needs both body_ and world_ to be set; the setters here check body_ before calling.
void Rigidbody::ApplySettings() {
    btRigidBody& rb = *body_;
    rb.setDamping(std::clamp(drag_, 0.0f, 1.0f), std::clamp(angularDrag_, 0.0f, 1.0f));
    // The threshold is kinetic energy per unit of mass, v * v / 2, while Bullet wants a speed:
    // 0.005 gives sqrt(0.01) = 0.1. The same number serves for linear and angular speed.
    const float sleepSpeed = std::sqrt(2.0f * std::max(sleepThreshold_, 0.0f));
    rb.setSleepingThresholds(sleepSpeed, sleepSpeed);
    int flags = rb.getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT;
    if (isKinematic_) {
        flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
        rb.setCollisionFlags(flags);
        // Bullet must not put a kinematic body to sleep. The state is forced here and below
        // because setActivationState refuses to leave DISABLE_DEACTIVATION.
        rb.forceActivationState(DISABLE_DEACTIVATION);
        rb.setLinearVelocity(btVector3(0, 0, 0));
        rb.setAngularVelocity(btVector3(0, 0, 0));
    } else {
        rb.setCollisionFlags(flags);
        if (rb.getActivationState() == DISABLE_DEACTIVATION) {
            rb.forceActivationState(ACTIVE_TAG);
        }
    }
    if (useGravity_) {
        rb.setFlags(rb.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
        rb.setGravity(ToBt(world_->gravity()));
    } else {
        // Without this flag, Bullet's world would give the body gravity again the next time the
        // world's gravity is set.
        rb.setFlags(rb.getFlags() | BT_DISABLE_WORLD_GRAVITY);
        rb.setGravity(btVector3(0, 0, 0));
    }
}

void Rigidbody::SetMass(float kg) {
    // Bullet treats a mass of zero as a static body, so the mass is kept just above it.
    mass_ = std::max(kg, 1e-4f);
    if (body_) {
        world_->UpdateBodyMass(*this);
    }
}

void Rigidbody::SetDrag(float drag) {
    drag_ = drag;
    if (body_) {
        ApplySettings();
    }
}

void Rigidbody::SetAngularDrag(float drag) {
    angularDrag_ = drag;
    if (body_) {
        ApplySettings();
    }
}

void Rigidbody::SetUseGravity(bool use) {
    useGravity_ = use;
    if (body_) {
        ApplySettings();
        // A sleeping body would otherwise hang where it is after gravity is switched on.
        body_->activate(true);
    }
}

void Rigidbody::SetKinematic(bool kinematic) {
    if (kinematic == isKinematic_) {
        return;
    }
    isKinematic_ = kinematic;
    if (body_) {
        world_->RebuildBody(*this);
    }
}

void Rigidbody::SetCenterOfMass(glm::vec3 local) {
    centerOfMass_ = local;
    if (body_) {
        world_->RebuildBody(*this);
    }
}

glm::vec3 Rigidbody::worldCenterOfMass() const {
    if (body_) {
        return ToGlm(body_->getCenterOfMassPosition());
    }
    return transform().TransformPoint(centerOfMass_);
}

void Rigidbody::SetSleepThreshold(float threshold) {
    sleepThreshold_ = threshold;
    if (body_) {
        ApplySettings();
    }
}

glm::vec3 Rigidbody::velocity() const {
    return body_ ? ToGlm(body_->getLinearVelocity()) : velocity_;
}

// On a kinematic body only the field changes.
void Rigidbody::SetVelocity(glm::vec3 metresPerSecond) {
    velocity_ = metresPerSecond;
    if (body_ && !isKinematic_) {
        body_->setLinearVelocity(ToBt(metresPerSecond));
        body_->activate(true);
    }
}

glm::vec3 Rigidbody::angularVelocity() const {
    return body_ ? ToGlm(body_->getAngularVelocity()) : angularVelocity_;
}

void Rigidbody::SetAngularVelocity(glm::vec3 radiansPerSecond) {
    angularVelocity_ = radiansPerSecond;
    if (body_ && !isKinematic_) {
        body_->setAngularVelocity(ToBt(radiansPerSecond));
        body_->activate(true);
    }
}

glm::vec3 Rigidbody::GetPointVelocity(glm::vec3 worldPoint) const {
    if (!body_) {
        return velocity_;
    }
    // The offset is from the centre of mass but along world axes. A spin of (0, 2, 0) at offset
    // (1, 0, 0) adds (0, 0, -2) to the linear velocity.
    return ToGlm(
        body_->getVelocityInLocalPoint(ToBt(worldPoint) - body_->getCenterOfMassPosition()));
}

void Rigidbody::AddForce(glm::vec3 force, ForceMode mode) {
    if (!body_ || isKinematic_) {
        return;
    }
    const btVector3 f = ToBt(force);
    switch (mode) {
        case ForceMode::Force:
            body_->applyCentralForce(f);
            break;
        case ForceMode::Acceleration:
            // Multiplying by the mass cancels Bullet's division by it: an acceleration of 2 on
            // 1000 kg is applied as a force of 2000. VelocityChange does the same with an impulse,
            // which acts at once instead of over the step.
            body_->applyCentralForce(f * mass_);
            break;
        case ForceMode::Impulse:
            body_->applyCentralImpulse(f);
            break;
        case ForceMode::VelocityChange:
            body_->applyCentralImpulse(f * mass_);
            break;
    }
    body_->activate(true);
}

void Rigidbody::AddForceAtPosition(glm::vec3 force, glm::vec3 worldPoint, ForceMode mode) {
    if (!body_ || isKinematic_) {
        return;
    }
    const btVector3 arm = ToBt(worldPoint) - body_->getCenterOfMassPosition();
    const float scale =
        (mode == ForceMode::Acceleration || mode == ForceMode::VelocityChange) ? mass_ : 1.0f;
    const btVector3 f = ToBt(force) * scale;
    if (mode == ForceMode::Force || mode == ForceMode::Acceleration) {
        body_->applyForce(f, arm);
    } else {
        body_->applyImpulse(f, arm);
    }
    body_->activate(true);
}

void Rigidbody::AddTorque(glm::vec3 torque, ForceMode mode) {
    if (!body_ || isKinematic_) {
        return;
    }
    btVector3 t = ToBt(torque);
    if (mode == ForceMode::Acceleration || mode == ForceMode::VelocityChange) {
        // Inverting the inverse tensor gives the inertia itself, the angular counterpart of
        // multiplying by mass, so bodies of any shape gain the same spin.
        t = body_->getInvInertiaTensorWorld().inverse() * t;
    }
    if (mode == ForceMode::Force || mode == ForceMode::Acceleration) {
        body_->applyTorque(t);
    } else {
        body_->applyTorqueImpulse(t);
    }
    body_->activate(true);
}

bool Rigidbody::IsSleeping() const {
    return body_ && body_->getActivationState() == ISLAND_SLEEPING;
}

void Rigidbody::Sleep() {
    if (!body_ || isKinematic_) {
        return;
    }
    // Cleared so that the body does not carry on with its old motion when woken.
    body_->setLinearVelocity(btVector3(0, 0, 0));
    body_->setAngularVelocity(btVector3(0, 0, 0));
    body_->setActivationState(ISLAND_SLEEPING);
}

void Rigidbody::WakeUp() {
    if (body_ && !isKinematic_) {
        body_->activate(true);
    }
}

}  // namespace engine
