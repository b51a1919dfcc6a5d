/*
 * Passes static calls on to the PhysicsWorld of the current engine and holds no state of its own.
 * The world is looked up through PhysicsWorld::Instance() on each call, which adds one to the
 * engine if it has none, so even a plain getter can create it. References to the world are
 * therefore not kept here from one call to the next.
 */
#include "engine/physics/Physics.h"

#include "engine/physics/PhysicsWorld.h"

namespace engine {

bool Physics::Raycast(glm::vec3 origin, glm::vec3 direction, RaycastHit& hit, float maxDistance,
                      uint32_t layerMask, QueryTriggerInteraction triggers) {
    return PhysicsWorld::Instance().Raycast(origin, direction, maxDistance, layerMask, triggers,
                                            &hit);
}

// The null hit asks only whether the ray meets something, with the same limits and filters as the
// overload that reports the hit.
bool Physics::Raycast(glm::vec3 origin, glm::vec3 direction, float maxDistance, uint32_t layerMask,
                      QueryTriggerInteraction triggers) {
    return PhysicsWorld::Instance().Raycast(origin, direction, maxDistance, layerMask, triggers,
                                            nullptr);
}

std::vector<RaycastHit> Physics::RaycastAll(glm::vec3 origin, glm::vec3 direction,
                                            float maxDistance, uint32_t layerMask,
                                            QueryTriggerInteraction triggers) {
    return PhysicsWorld::Instance().RaycastAll(origin, direction, maxDistance, layerMask, triggers);
}

void Physics::IgnoreLayerCollision(int layer1, int layer2, bool ignore) {
    PhysicsWorld::Instance().IgnoreLayerCollision(layer1, layer2, ignore);
}

bool Physics::GetIgnoreLayerCollision(int layer1, int layer2) {
    return PhysicsWorld::Instance().GetIgnoreLayerCollision(layer1, layer2);
}

glm::vec3 Physics::gravity() {
    return PhysicsWorld::Instance().gravity();
}

void Physics::SetGravity(glm::vec3 gravity) {
    PhysicsWorld::Instance().SetGravity(gravity);
}

bool Physics::queriesHitTriggers() {
    return PhysicsWorld::Instance().queriesHitTriggers();
}

void Physics::SetQueriesHitTriggers(bool hit) {
    PhysicsWorld::Instance().SetQueriesHitTriggers(hit);
}

// Useful before a call that does not sync by itself; Raycast and RaycastAll already do.
void Physics::SyncTransforms() {
    PhysicsWorld::Instance().SyncTransforms();
}

}  // namespace engine
