/*
 * Turns Bullet's manifolds into one record per touching pair, compares them with the previous step
 * and later plays the result out as component callbacks. Collect builds a fresh map, queues Exits
 * first, then Enters and Stays in key order, and makes that map the new touching_. QueueExits ends
 * pairs early in the same map, and Deliver empties events_, the queue that both feed. Collect has
 * to run after the simulation step, while the manifolds still describe it.
 */
#include "engine/physics/ContactTracker.h"

#include <btBulletDynamicsCommon.h>

#include "engine/core/GameObject.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/BulletTags.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

using bt::ToGlm;

namespace {

// Contact points this far apart still count as touching (Bullet keeps points a little
// beyond the surface so resting contacts do not flicker).
constexpr float kTouchDistance = 0.005f;

// The objects whose components hear about a collider's contacts: its own and its body's.
std::vector<std::shared_ptr<Component>> Receivers(const Collider& self) {
    // This is a copy, so a callback that adds or removes components cannot upset the loop in
    // Deliver, and the shared pointers keep the listed components alive until it ends.
    auto receivers = self.gameObject().components();
    const Rigidbody* body = self.attachedRigidbody();
    if (body != nullptr && &body->gameObject() != &self.gameObject()) {
        const auto& more = body->gameObject().components();
        receivers.insert(receivers.end(), more.begin(), more.end());
    }
    return receivers;
}

}  // namespace

void ContactTracker::Collect(btDispatcher& dispatcher) {
    std::map<PairKey, PairRecord> now;
    const int manifolds = dispatcher.getNumManifolds();
    for (int i = 0; i < manifolds; ++i) {
        const btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
        for (int p = 0; p < m->getNumContacts(); ++p) {
            const btManifoldPoint& point = m->getContactPoint(p);
            if (point.getDistance() > kTouchDistance) {
                continue;
            }
            // For a body the point's index picks the child of its compound, so two parts of one
            // body make separate pairs with the same partner.
            Collider* a = ColliderOf(m->getBody0(), point.m_index0);
            Collider* b = ColliderOf(m->getBody1(), point.m_index1);
            if (a == nullptr || b == nullptr || a == b) {
                continue;
            }
            glm::vec3 normal = ToGlm(point.m_normalWorldOnB);  // from b towards a
            // The lower id goes first, so a pair has one key whichever way Bullet lists it. Ids 7
            // and 3 become (3, 7), and a normal of (0, 1, 0) turns to (0, -1, 0) to keep pointing
            // from b to a.
            if (a->id_ > b->id_) {
                std::swap(a, b);
                normal = -normal;
            }
            auto [it, added] = now.try_emplace(PairKey{a->id_, b->id_});
            PairRecord& record = it->second;
            // One pair can have many points, even in several manifolds. The first fills in the
            // owners and the velocity; later ones only add their contact.
            if (added) {
                record.a = std::static_pointer_cast<Collider>(a->shared_from_this());
                record.b = std::static_pointer_cast<Collider>(b->shared_from_this());
                record.objectA = a->gameObject().shared_from_this();
                record.objectB = b->gameObject().shared_from_this();
                record.trigger = a->isTrigger() || b->isTrigger();
                // Taken after the swap above, so the sign matches the stored order: a at 10 m/s
                // along x against a static b gives -10.
                record.relativeVelocity = MetVelocity(*b) - MetVelocity(*a);
            }
            if (!record.trigger) {
                const glm::vec3 mid =
                    (ToGlm(point.getPositionWorldOnA()) + ToGlm(point.getPositionWorldOnB())) *
                    0.5f;
                record.contacts.push_back({mid, normal, a, b, point.getDistance()});
            }
        }
    }
    // Pairs missing from the new map have parted. Their records can be moved out because touching_
    // is replaced below.
    for (auto& [key, record] : touching_) {
        if (now.find(key) == now.end()) {
            record.contacts.clear();
            events_.push_back({Phase::Exit, std::move(record)});
        }
    }
    for (const auto& [key, record] : now) {
        const bool was = touching_.find(key) != touching_.end();
        // The record is copied, since the map must keep its own for the next comparison.
        events_.push_back({was ? Phase::Stay : Phase::Enter, record});
    }
    touching_ = std::move(now);
}

glm::vec3 ContactTracker::MetVelocity(const Collider& collider) {
    const Rigidbody* body = collider.attachedRigidbody();
    // After the step the body's velocity already includes the solver's response, so the speed of
    // the impact has to come from the value saved before it.
    return body != nullptr ? body->preStepVelocity_ : glm::vec3(0.0f);
}

void ContactTracker::QueueExits(const Collider& collider) {
    for (auto it = touching_.begin(); it != touching_.end();) {
        if (it->second.a.get() == &collider || it->second.b.get() == &collider) {
            it->second.contacts.clear();
            // The pair also leaves touching_, otherwise the next Collect would queue a second Exit
            // for it. If the two touch again later, that counts as a new Enter.
            events_.push_back({Phase::Exit, std::move(it->second)});
            it = touching_.erase(it);
        } else {
            ++it;
        }
    }
}

void ContactTracker::Clear() {
    events_.clear();
    touching_.clear();
}

void ContactTracker::Deliver() {
    // Callbacks may start or end contacts; those go out with the next delivery.
    const auto events = std::move(events_);
    // From here on, whatever callbacks queue lands in the emptied member and not in the list being
    // walked.
    events_.clear();
    for (const Event& event : events) {
        const PairRecord& pair = event.pair;
        for (int side = 0; side < 2; ++side) {
            Collider& self = side == 0 ? *pair.a : *pair.b;
            Collider& other = side == 0 ? *pair.b : *pair.a;
            // Only this side is skipped; the partner still gets its event.
            if (!self.gameObject().activeInHierarchy()) {
                continue;
            }
            Collision collision;
            if (!pair.trigger) {
                collision.collider = &other;
                collision.rigidbody = other.attachedRigidbody();
                collision.gameObject = &other.gameObject();
                // Both sides want the other's velocity minus their own. A stored -10 goes to a as
                // it is and to b as +10; the normals and collider pointers below are turned round
                // for the same reason.
                collision.relativeVelocity =
                    side == 0 ? pair.relativeVelocity : -pair.relativeVelocity;
                collision.contacts = pair.contacts;
                if (side == 1) {
                    for (ContactPoint& p : collision.contacts) {
                        p.normal = -p.normal;
                        std::swap(p.thisCollider, p.otherCollider);
                    }
                }
            }
            for (const auto& component : Receivers(self)) {
                // The list was made before the first callback, and an earlier one may have
                // destroyed this component since.
                if (component->isBeingDestroyed()) {
                    continue;
                }
                if (pair.trigger) {
                    switch (event.phase) {
                        case Phase::Enter:
                            component->OnTriggerEnter(other);
                            break;
                        case Phase::Stay:
                            component->OnTriggerStay(other);
                            break;
                        case Phase::Exit:
                            component->OnTriggerExit(other);
                            break;
                    }
                } else {
                    switch (event.phase) {
                        case Phase::Enter:
                            component->OnCollisionEnter(collision);
                            break;
                        case Phase::Stay:
                            component->OnCollisionStay(collision);
                            break;
                        case Phase::Exit:
                            component->OnCollisionExit(collision);
                            break;
                    }
                }
            }
        }
    }
}

}  // namespace engine
