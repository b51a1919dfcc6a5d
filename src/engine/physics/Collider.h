#pragma once

#include <cstdint>
#include <memory>

#include <glm/glm.hpp>

#include "engine/core/Bounds.h"
#include "engine/core/Component.h"

class btCollisionShape;
class btCollisionObject;

namespace engine {

class PhysicMaterial;
class PhysicsWorld;
class Rigidbody;

// Base of the collider shapes. A solid collider under a Rigidbody (on its object or below
// it, with no other Rigidbody between) becomes part of that body; without one it is static.
// A trigger never pushes anything: it only reports overlaps, and always lives on its own,
// following its object's transform. The collider joins the world at the next step (or the
// next query) after it is enabled; it leaves at once when disabled or destroyed.
// The collider's layer is its object's layer, read every step.
class Collider : public Component {
public:
    Collider();
    ~Collider() override;

    bool isTrigger() const { return isTrigger_; }
    void SetTrigger(bool trigger);
    // Offset of the shape in the object's local space (scaled with the object).
    glm::vec3 center() const { return center_; }
    void SetCenter(glm::vec3 center);

    // The surface; shared between colliders (compare the pointer or its name). Null reads as
    // the default surface.
    const std::shared_ptr<PhysicMaterial>& sharedMaterial() const { return material_; }
    void SetSharedMaterial(std::shared_ptr<PhysicMaterial> material);

    // The body this collider belongs to; null for a static collider or one not in the world.
    Rigidbody* attachedRigidbody() const { return body_; }
    bool inWorld() const { return inWorld_; }
    // World-space box around the shape; empty while not in the world.
    Bounds bounds() const;

    void OnEnable() override;
    void OnDisable() override;

protected:
    // The shape at the object's world scale (absolute values), centred on the origin.
    virtual std::unique_ptr<btCollisionShape> CreateShape(glm::vec3 scale) const = 0;
    // Shape settings changed: the collider is rebuilt at the next step.
    void ShapeChanged();

private:
    friend class ContactTracker;
    friend class LayerMatrix;
    friend class PhysicsWorld;
    friend class RayCaster;

    bool isTrigger_ = false;
    glm::vec3 center_{0.0f};
    std::shared_ptr<PhysicMaterial> material_;

    // Managed by PhysicsWorld and its parts.
    PhysicsWorld* world_ = nullptr;
    Rigidbody* body_ = nullptr;
    bool inWorld_ = false;
    bool queued_ = false;
    uint64_t id_ = 0;
    int layer_ = 0;
    uint64_t syncedVersion_ = 0;
    glm::vec3 shapeScale_{1.0f};
    std::unique_ptr<btCollisionShape> shape_;
    std::unique_ptr<btCollisionObject> object_;  // a trigger or static collider's own object
};

}  // namespace engine
