#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include <glm/glm.hpp>

#include "engine/physics/Collision.h"

class btDispatcher;

namespace engine {

class Collider;
class GameObject;

// Which collider pairs touch, step by step. After each step it reads Bullet's contact
// manifolds (points up to a few millimetres apart count as touching): a pair new since the
// last step makes an Enter, one still touching a Stay, one gone an Exit. The events wait
// for the components' FixedUpdate and then go to the components of both objects (and of
// each side's body object). A pair keeps its colliders and their objects alive until its
// Exit is out, so a collider that leaves the world while touching still gives its partners
// an Exit at the next delivery.
class ContactTracker {
public:
    // Compares the pairs touching after a step with those of the last one.
    void Collect(btDispatcher& dispatcher);
    // The collider leaves the world: its pairs end at the next delivery.
    void QueueExits(const Collider& collider);
    // Sends the events collected so far; callbacks that start or end contacts wait for the
    // next delivery.
    void Deliver();
    // Forgets every pair and event.
    void Clear();

private:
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

    // A body's velocity before the step that made the contact.
    static glm::vec3 MetVelocity(const Collider& collider);

    std::map<PairKey, PairRecord> touching_;
    std::vector<Event> events_;
};

}  // namespace engine
