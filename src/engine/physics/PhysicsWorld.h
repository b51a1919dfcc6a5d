#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/EngineSystem.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"

class btActionInterface;
class btCollisionObject;
class btDiscreteDynamicsWorld;

namespace engine {

struct BulletWorld;
class Collider;
class Engine;
class ContactTracker;
class LayerMatrix;
class RayCaster;
class Rigidbody;

// The rigid-body world of one engine, on Bullet. It steps once per fixed step of game time
// (the engine's accumulator decides how many), single-threaded, so the same inputs give the
// same results to the bit.
//
// A step: attach colliders enabled since the last step, read layer changes and moved
// transforms into the world, step, write dynamic bodies back to their transforms, then find
// which collider pairs touch. Enter / Stay / Exit go out after the components' FixedUpdate
// (ContactTracker). Which layers meet is the LayerMatrix's; rays go through the RayCaster.
// This class keeps Bullet's objects in step with the scene: a collider under a body is a
// child of the body's compound shape, any other has an object of its own.
class PhysicsWorld final : public EngineSystem {
public:
    PhysicsWorld();
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // The current engine's world; added to the engine on first use.
    static PhysicsWorld& Instance();

    void FixedStep(float stepSeconds) override;
    void AfterFixedUpdate() override;

    void IgnoreLayerCollision(int layer1, int layer2, bool ignore);
    bool GetIgnoreLayerCollision(int layer1, int layer2) const;
    // Layers that collide with the given one, one bit each.
    uint32_t CollisionMask(int layer) const;
    bool LayersCollide(int layer1, int layer2) const;

    glm::vec3 gravity() const { return gravity_; }
    void SetGravity(glm::vec3 gravity);
    bool queriesHitTriggers() const { return queriesHitTriggers_; }
    void SetQueriesHitTriggers(bool hit) { queriesHitTriggers_ = hit; }

    bool Raycast(glm::vec3 origin, glm::vec3 direction, float maxDistance, uint32_t layerMask,
                 QueryTriggerInteraction triggers, RaycastHit* hit);
    std::vector<RaycastHit> RaycastAll(glm::vec3 origin, glm::vec3 direction, float maxDistance,
                                       uint32_t layerMask, QueryTriggerInteraction triggers);
    // Nearest solid hit from one point to another, skipping one body (a car's own wheels).
    bool RaycastSolid(glm::vec3 from, glm::vec3 to, uint32_t layerMask, const Rigidbody* skip,
                      RaycastHit* hit);

    // Attaches colliders waiting to join and pushes moved transforms into the world.
    void SyncTransforms();

    int64_t stepCount() const { return stepCount_; }
    // Actions run inside every step (the vehicle package's raycast vehicles).
    void AddAction(btActionInterface* action);
    void RemoveAction(btActionInterface* action);
    btDiscreteDynamicsWorld& bulletWorld();

private:
    friend class Collider;
    friend class Rigidbody;

    // Collider and body lifecycle, as the components ask for it.
    void QueueAttach(Collider& collider);
    void Detach(Collider& collider);
    void Rebuild(Collider& collider);
    void AttachBody(Rigidbody& body);
    void DetachBody(Rigidbody& body);
    void RebuildBody(Rigidbody& body);
    void UpdateBodyMass(Rigidbody& body);

    void AttachPending();
    void AttachNow(Collider& collider);
    void AddToBody(Collider& collider, Rigidbody& body);
    void RemoveFromBody(Collider& collider);
    void AddStandalone(Collider& collider);
    void RefreshBodyLayers(Rigidbody& body);
    void MarkEnclosedParts(Rigidbody& body);
    void ResetPairs(const btCollisionObject* object);
    void SyncIn();
    void SyncOut();
    bool HitsTriggers(QueryTriggerInteraction triggers) const;

    std::unique_ptr<LayerMatrix> layers_;
    std::unique_ptr<BulletWorld> bullet_;
    std::unique_ptr<RayCaster> rays_;
    std::unique_ptr<ContactTracker> contacts_;
    glm::vec3 gravity_{0.0f, -9.81f, 0.0f};
    bool queriesHitTriggers_ = true;
    int64_t stepCount_ = 0;
    uint64_t nextId_ = 1;
    // Transform::LatestVersion and GameObject::LayerChanges as of the last full sync.
    uint64_t syncedPoses_ = 0;
    uint64_t syncedLayers_ = 0;

    // The world Instance found last, and the engine that owns it.
    static inline PhysicsWorld* instance_ = nullptr;
    static inline const Engine* instanceEngine_ = nullptr;

    std::vector<Collider*> pending_;
    std::vector<Collider*> colliders_;  // in the world, in the order they joined
    std::vector<Rigidbody*> bodies_;
};

}  // namespace engine
