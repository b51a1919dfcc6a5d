#pragma once

#include <cstdint>
#include <vector>

#include <BulletCollision/CollisionDispatch/btCollisionWorld.h>
#include <glm/glm.hpp>

#include "engine/core/GameObject.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/BulletTags.h"
#include "engine/physics/Collider.h"

namespace engine {

class Rigidbody;

// One ray query over the world's objects: a layer mask, triggers in or out, one body left
// out (a car's own). It keeps the nearest hit, or every hit when all are wanted. Whichever
// path meets an object (grid, scan or tree) reports to it as Bullet's own ray test would.
// Defined here whole so the ray paths can inline the filter.
struct QueryCallback final : btCollisionWorld::RayResultCallback {
    struct Result {
        float fraction;
        Collider* collider;
        glm::vec3 normal;
        int triangle;
    };

    QueryCallback(uint32_t mask, bool hitTriggers, const Rigidbody* skip, bool all)
        : mask(mask), hitTriggers(hitTriggers), skip(skip), all(all) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        if (object->getUserIndex3() == tag::kOnGrid) {
            return false;
        }
        if (object->getUserIndex() == tag::kStandalone) {
            const auto* c = static_cast<const Collider*>(object->getUserPointer());
            return Accepts(*c);
        }
        if (object->getUserIndex() == tag::kBody) {
            const auto* body = static_cast<const Rigidbody*>(object->getUserPointer());
            return body != skip;
        }
        return false;
    }

    bool Accepts(const Collider& c) const {
        if (c.isTrigger() && !hitTriggers) {
            return false;
        }
        if (skip != nullptr && c.attachedRigidbody() == skip) {
            return false;
        }
        return (mask & (1u << c.gameObject().layer())) != 0;
    }

    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r,
                             bool normalInWorldSpace) override {
        const btCollisionObject* object = r.m_collisionObject;
        const int part = r.m_localShapeInfo != nullptr ? r.m_localShapeInfo->m_triangleIndex : -1;
        Collider* c = ColliderOf(object, part);
        if (c == nullptr || !Accepts(*c)) {
            return m_closestHitFraction;
        }
        const btVector3 n = normalInWorldSpace
                                ? r.m_hitNormalLocal
                                : object->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        const int triangle = object->getUserIndex() == tag::kStandalone ? part : -1;
        const Result result{r.m_hitFraction, c, bt::ToGlm(n), triangle};
        m_collisionObject = object;
        if (all) {
            results.push_back(result);
            return m_closestHitFraction;
        }
        closest = result;
        hasClosest = true;
        m_closestHitFraction = r.m_hitFraction;
        return r.m_hitFraction;
    }

    uint32_t mask;
    bool hitTriggers;
    const Rigidbody* skip;
    bool all;
    std::vector<Result> results;  // every hit, when all are wanted
    Result closest{};             // else the nearest, kept without an allocation per ray
    bool hasClosest = false;
};

}  // namespace engine
