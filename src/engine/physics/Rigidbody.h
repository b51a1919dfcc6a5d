#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Component.h"

class btCompoundShape;
class btRigidBody;

namespace engine {

class Collider;
class PhysicsWorld;

enum class ForceMode {
    Force,           // N, spread over the step
    Acceleration,    // m/s^2, mass ignored
    Impulse,         // N*s, at once
    VelocityChange,  // m/s, at once, mass ignored
};

// A simulated body made of the solid colliders on its object and below it. Dynamic bodies
// are moved by the world and write their pose back to the Transform after every step; a
// kinematic body follows its Transform and pushes dynamic bodies without being pushed.
// Setting the Transform of a dynamic body teleports it at the next step.
// Settings may be given before the body enters the world; they are applied when it does.
class Rigidbody : public Component {
public:
    Rigidbody();
    ~Rigidbody() override;

    float mass() const { return mass_; }
    void SetMass(float kg);
    // Share of the linear / angular velocity lost per second, 0..1.
    float drag() const { return drag_; }
    void SetDrag(float drag);
    float angularDrag() const { return angularDrag_; }
    void SetAngularDrag(float drag);
    bool useGravity() const { return useGravity_; }
    void SetUseGravity(bool use);
    bool isKinematic() const { return isKinematic_; }
    void SetKinematic(bool kinematic);
    // Relative to the object's origin, in its local space; the origin unless set.
    glm::vec3 centerOfMass() const { return centerOfMass_; }
    void SetCenterOfMass(glm::vec3 local);
    // World-space centre of mass.
    glm::vec3 worldCenterOfMass() const;

    glm::vec3 velocity() const;
    void SetVelocity(glm::vec3 metresPerSecond);
    // Radians per second, world space.
    glm::vec3 angularVelocity() const;
    void SetAngularVelocity(glm::vec3 radiansPerSecond);
    // Velocity of the body at a world point.
    glm::vec3 GetPointVelocity(glm::vec3 worldPoint) const;

    // Forces act in the next step; every force wakes the body.
    void AddForce(glm::vec3 force, ForceMode mode = ForceMode::Force);
    void AddForceAtPosition(glm::vec3 force, glm::vec3 worldPoint,
                            ForceMode mode = ForceMode::Force);
    void AddTorque(glm::vec3 torque, ForceMode mode = ForceMode::Force);

    // A body at rest for a while sleeps until something touches or moves it.
    bool IsSleeping() const;
    void Sleep();
    void WakeUp();
    // Kinetic energy per unit mass below which the body may fall asleep.
    float sleepThreshold() const { return sleepThreshold_; }
    void SetSleepThreshold(float threshold);

    bool inWorld() const { return body_ != nullptr; }
    // Bullet's body, for the vehicle package; null while not in the world.
    btRigidBody* bulletBody() const { return body_.get(); }
    // The colliders that make up the body.
    const std::vector<Collider*>& colliders() const { return colliders_; }

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class ContactTracker;
    friend class LayerMatrix;
    friend class PhysicsWorld;
    friend class RayCaster;

    void ApplySettings();

    float mass_ = 1.0f;
    float drag_ = 0.0f;
    float angularDrag_ = 0.05f;
    bool useGravity_ = true;
    bool isKinematic_ = false;
    glm::vec3 centerOfMass_{0.0f};
    glm::vec3 velocity_{0.0f};
    glm::vec3 angularVelocity_{0.0f};
    float sleepThreshold_ = 0.005f;

    // Managed by PhysicsWorld and its parts.
    PhysicsWorld* world_ = nullptr;
    std::unique_ptr<btCompoundShape> compound_;
    std::unique_ptr<btRigidBody> body_;
    std::vector<Collider*> colliders_;
    uint64_t syncedVersion_ = 0;
    glm::vec3 preStepVelocity_{0.0f};  // what contacts report: the velocity they met with
    uint32_t layers_ = 0;              // layers of its colliders, one bit each
};

}  // namespace engine
