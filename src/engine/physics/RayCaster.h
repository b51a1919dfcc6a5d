#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include <LinearMath/btVector3.h>
#include <glm/glm.hpp>

#include "engine/physics/RaycastHit.h"
#include "engine/physics/StaticMeshGrid.h"

class btCollisionObject;
class btCollisionShape;

namespace engine {

struct BulletWorld;
class Collider;
struct QueryCallback;
class Rigidbody;

// The world's rays, by three paths. The still meshes (roads, walls) are met through their
// grid of columns. The other objects, up to kScanLimit of them, by a straight scan of their
// boxes that passes over those whose layers or trigger flag the query cannot want and those
// whose box starts beyond the closest hit so far; past that many, through Bullet's
// broadphase tree. A body's parts are met one by one: boxes and hulls by their faces, any
// other shape by Bullet. The grid and the list of objects are rebuilt before the first ray
// after they change; meshes too costly for the grid (StaticMeshGrid::kMaxMembers) leave it
// and are met through Bullet with the other objects.
class RayCaster {
public:
    // The colliders in the world, in the order they joined: the grid numbers its meshes so.
    RayCaster(BulletWorld& bullet, const std::vector<Collider*>& colliders);

    // The nearest hit within distance along a unit direction; hit may be null.
    bool Nearest(glm::vec3 origin, glm::vec3 dir, float distance, uint32_t layerMask,
                 bool hitTriggers, RaycastHit* hit);
    // Every collider met within distance along a unit direction, nearest first, each once.
    std::vector<RaycastHit> All(glm::vec3 origin, glm::vec3 dir, float distance, uint32_t layerMask,
                                bool hitTriggers);
    // The nearest solid hit from one point to another, skipping one body.
    bool NearestSolid(glm::vec3 from, glm::vec3 to, uint32_t layerMask, const Rigidbody* skip,
                      RaycastHit* hit);

    // An object joined, left, or changed its layers or trigger flag.
    void ObjectsChanged() { objectsDirty_ = true; }
    // A still mesh joined, left or moved.
    void GridChanged() { gridDirty_ = true; }

    // The faces of a body part that is a convex hull, kept while it is part of the body.
    void AddHull(const btCollisionShape& shape);
    void RemoveHull(const btCollisionShape& shape);
    // Null for a shape without kept faces.
    const std::vector<btVector4>* HullPlanes(const btCollisionShape& shape) const;

private:
    // Up to this many objects a straight scan of their boxes is cheaper per ray than walking
    // the broadphase trees; a race holds a few dozen.
    static constexpr int kScanLimit = 64;

    // The grid's hits, passed to the query as Bullet's would be, with the mesh's own triangle
    // number.
    struct GridVisitor;
    // Bullet's ray result for one child of a body, numbered as a compound numbers it.
    struct ChildInfoAdder;
    // The broadphase tree's walk, for worlds too big to scan.
    struct TreeRay;

    // An object rays meet through Bullet, with its layers and trigger flag as of the last
    // sync, so a ray passes over those it cannot want without touching them.
    struct RayObject {
        btCollisionObject* object;
        uint32_t layers;
        bool trigger;
    };

    // Reports what the segment from..to meets to the query.
    void Cast(glm::vec3 from, glm::vec3 to, QueryCallback& callback);
    void RefreshGrid();
    void RefreshRayObjects();
    void RayTest(const btVector3& from, const btVector3& to, QueryCallback& callback);
    void RayTestObject(btCollisionObject& object, const btVector3& from, const btVector3& to,
                       QueryCallback& callback) const;
    void RayTestBody(const btCollisionObject& object, const btVector3& from, const btVector3& to,
                     QueryCallback& callback) const;

    BulletWorld& bullet_;
    const std::vector<Collider*>& colliders_;

    std::unordered_map<const btCollisionShape*, std::vector<btVector4>> hullPlanes_;

    std::vector<RayObject> rayObjects_;       // all but the meshes on the grid
    std::vector<RayObject> solidRayObjects_;  // those of them that are not triggers
    bool objectsDirty_ = true;

    StaticMeshGrid grid_;
    std::vector<const Collider*> gridColliders_;  // by the grid's mesh number
    std::vector<const btCollisionObject*> gridObjects_;
    std::vector<uint8_t> gridAccepted_;  // by mesh number, for the current ray
    bool gridDirty_ = false;
};

}  // namespace engine
