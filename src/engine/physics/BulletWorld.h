#pragma once

#include <btBulletDynamicsCommon.h>

#include "engine/physics/LayerMatrix.h"

namespace engine {

// Bullet's parts for one world, single-threaded, wired to our pair rules: the layer matrix
// on top of Bullet's own pair test, and no broadphase pair between two colliders without a
// body (a static trigger needs a body to report). Boxes of still objects are set when they
// move, not at every step. For the world's own files.
struct BulletWorld {
    struct Dispatcher : btCollisionDispatcher {
        Dispatcher(btCollisionConfiguration* config, const LayerMatrix* layers)
            : btCollisionDispatcher(config), layers(layers) {}
        bool needsCollision(const btCollisionObject* a, const btCollisionObject* b) override {
            return btCollisionDispatcher::needsCollision(a, b) && layers->AllowsPair(a, b);
        }
        const LayerMatrix* layers;
    };

    struct BroadphaseFilter : btOverlapFilterCallback {
        bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
            const auto* a = static_cast<const btCollisionObject*>(p0->m_clientObject);
            const auto* b = static_cast<const btCollisionObject*>(p1->m_clientObject);
            return a->getUserIndex2() != 0 || b->getUserIndex2() != 0;
        }
    };

    // Bullet's pools hold 4,096 contact manifolds and 4,096 pair algorithms by default and
    // write to every page of them at once (4.4 MB); a race keeps about 20 manifolds. Past
    // the pools Bullet takes memory from the heap, so bigger worlds still work.
    static btDefaultCollisionConstructionInfo PoolSizes() {
        btDefaultCollisionConstructionInfo info;
        info.m_defaultMaxPersistentManifoldPoolSize = 64;
        info.m_defaultMaxCollisionAlgorithmPoolSize = 128;
        return info;
    }

    explicit BulletWorld(const LayerMatrix& layers)
        : config(PoolSizes()),
          dispatcher(&config, &layers),
          world(&dispatcher, &broadphase, &solver, &config) {
        world.getPairCache()->setOverlapFilterCallback(&filter);
        world.setForceUpdateAllAabbs(false);
    }
    BulletWorld(const BulletWorld&) = delete;
    BulletWorld& operator=(const BulletWorld&) = delete;

    btDefaultCollisionConfiguration config;
    Dispatcher dispatcher;
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world;
    BroadphaseFilter filter;
};

}  // namespace engine
