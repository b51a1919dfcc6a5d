#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/EngineSystem.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"

class btActionInterface;
class btCollisionObject;
class btCollisionShape;
class btDiscreteDynamicsWorld;

namespace engine {

class Collider;
class GameObject;
class Rigidbody;
struct QueryCallback;

// The rigid-body world of one engine, on Bullet. It steps once per fixed step of game time
// (the engine's accumulator decides how many), single-threaded, so the same inputs give the
// same results to the bit.
//
// A step: attach colliders enabled since the last step, read layer changes and moved
// transforms into the world, step, write dynamic bodies back to their transforms, then find
// which collider pairs touch. Enter / Stay / Exit go out after the components' FixedUpdate,
// to the components of both objects (and of each side's body object). A collider that
// leaves the world while touching (disabled, deactivated, destroyed) gives its partners an
// Exit at the next delivery, so counts kept by triggers stay right.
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
    struct Bullet;

    // Collider and body lifecycle.
    void QueueAttach(Collider& collider);
    void Detach(Collider& collider);
    void Rebuild(Collider& collider);
    void AttachBody(Rigidbody& body);
    void DetachBody(Rigidbody& body);
    void RebuildBody(Rigidbody& body);

    void AttachPending();
    void AttachNow(Collider& collider);
    void AddToBody(Collider& collider, Rigidbody& body);
    void RemoveFromBody(Collider& collider);
    void AddStandalone(Collider& collider);
    void UpdateBodyMass(Rigidbody& body);
    void RefreshBodyLayers(Rigidbody& body);
    void MarkEnclosedParts(Rigidbody& body);
    void ResetPairs(const btCollisionObject* object);
    void SyncIn();
    void SyncOut();
    // Rays: the still meshes through their grid, everything else through Bullet.
    void CastRay(glm::vec3 from, glm::vec3 to, QueryCallback& callback);
    void RefreshGrid();
    void RefreshRayObjects();
    void CollectContacts();
    void QueueExits(const Collider& collider);
    // A body's velocity before the step that made the contact.
    static glm::vec3 MetVelocity(const Collider& collider);
    bool PairAllowed(const btCollisionObject* a, const btCollisionObject* b) const;

    std::unique_ptr<Bullet> bullet_;
    std::array<uint32_t, 32> masks_{};
    glm::vec3 gravity_{0.0f, -9.81f, 0.0f};
    bool queriesHitTriggers_ = true;
    int64_t stepCount_ = 0;
    uint64_t nextId_ = 1;

    std::vector<Collider*> pending_;
    std::vector<Collider*> colliders_;  // in the world, in the order they joined
    std::vector<Rigidbody*> bodies_;

    struct PairRecord {
        std::shared_ptr<Collider> a;  // the lower id
        std::shared_ptr<Collider> b;
        std::shared_ptr<GameObject> objectA;  // kept alive until the Exit is delivered
        std::shared_ptr<GameObject> objectB;
        bool trigger = false;
        glm::vec3 relativeVelocity{0.0f};    // of b relative to a
        std::vector<ContactPoint> contacts;  // normals point from b to a
    };
    enum class Phase { Enter, Stay, Exit };
    struct Event {
        Phase phase;
        PairRecord pair;
    };
    using PairKey = std::pair<uint64_t, uint64_t>;
    std::map<PairKey, PairRecord> touching_;
    std::vector<Event> events_;

    static bool ChildShapesCollide(const btCollisionShape* a, const btCollisionShape* b);
    static inline PhysicsWorld* current_ = nullptr;
};

}  // namespace engine
