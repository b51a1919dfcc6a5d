/*
 * Answers ray queries by turning each into a segment and a QueryCallback, which filters and
 * collects whatever is met. Cast brings the grid and the object lists up to date, then RayTest
 * runs the grid and after it either the scan or the broadphase tree. All of them share the
 * callback's closest fraction, so a near hit on a still mesh shortens the search through
 * everything else. Positions along the ray stay fractions of the segment, 0 at the start and 1 at
 * the end, until the public queries turn them into distances and points.
 */
#include "engine/physics/RayCaster.h"

#include <algorithm>
#include <cmath>
#include <span>
#include <string>

#include <btBulletDynamicsCommon.h>

#include "engine/core/Log.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/BulletTags.h"
#include "engine/physics/BulletWorld.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ConvexRay.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/QueryCallback.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

using bt::ToBt;
using bt::ToGlm;

namespace {

// A mesh face hit from behind reports its normal away from the ray; turn it to face it.
glm::vec3 FacingNormal(glm::vec3 normal, glm::vec3 rayDirection) {
    // A dot product of exactly zero, a ray running along the face, leaves the normal as it is.
    return glm::dot(normal, rayDirection) > 0.0f ? -normal : normal;
}

// Whether a mesh's vertices are already its world-space corners, to the bit: an unmoved,
// unscaled, unturned mesh without negative zeros (which moving by zero would make positive).
bool InPlace(const btTransform& pose, glm::vec3 offset, glm::vec3 scale,
             const std::vector<glm::vec3>& vertices) {
    // The comparisons are exact on purpose of the contract above: a basis entry off by the
    // smallest step already sends the mesh through the transform in RefreshGrid.
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            if (pose.getBasis()[row][column] != (row == column ? 1.0f : 0.0f)) {
                return false;
            }
        }
        if (pose.getOrigin()[row] != 0.0f) {
            return false;
        }
    }
    if (offset != glm::vec3(0.0f) || scale != glm::vec3(1.0f)) {
        return false;
    }
    // -0.0f == 0.0f is true, so only the sign bit tells the two zeros apart.
    const auto negativeZero = [](float f) { return f == 0.0f && std::signbit(f); };
    return std::none_of(vertices.begin(), vertices.end(), [&](const glm::vec3& v) {
        return negativeZero(v.x) || negativeZero(v.y) || negativeZero(v.z);
    });
}

}  // namespace

// Wraps a grid hit as one of Bullet's ray results, so it passes through the same filter and
// bookkeeping as every other hit. It hands back the query's closest fraction, which drops with
// each nearer hit but stays put when all hits are wanted.
struct RayCaster::GridVisitor final : StaticMeshGrid::Visitor {
    GridVisitor(QueryCallback& query, const RayCaster& owner) : query(query), owner(owner) {}
    float Report(int mesh, int triangle, float fraction, glm::vec3 normal) override {
        btCollisionWorld::LocalShapeInfo info;
        info.m_shapePart = 0;
        info.m_triangleIndex = triangle;
        btCollisionWorld::LocalRayResult result(owner.gridObjects_[static_cast<size_t>(mesh)],
                                                &info, ToBt(normal), fraction);
        // The grid is built from world-space corners, so the normal is already in world space and
        // must not be turned by the object's pose again.
        query.addSingleResult(result, true);
        return query.m_closestHitFraction;
    }
    QueryCallback& query;
    const RayCaster& owner;
};

// Stands between Bullet and the query when one child shape is tested alone. Bullet does not know
// the child's number in that case, yet the query needs it as the part from which ColliderOf finds
// the collider.
struct RayCaster::ChildInfoAdder final : btCollisionWorld::RayResultCallback {
    ChildInfoAdder(QueryCallback& query, int child) : query(query), child(child) {
        // Starting from the query's limit lets Bullet drop hits beyond the closest one so far; the
        // base class would start at 1, the full segment.
        m_closestHitFraction = query.m_closestHitFraction;
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r,
                             bool normalInWorldSpace) override {
        btCollisionWorld::LocalShapeInfo info;
        info.m_shapePart = -1;
        info.m_triangleIndex = child;
        r.m_localShapeInfo = &info;
        // Both limits have to move together, or later hits on this shape would be measured against
        // an outdated one.
        m_closestHitFraction = query.addSingleResult(r, normalInWorldSpace);
        return m_closestHitFraction;
    }
    QueryCallback& query;
    int child;
};

// Sets up the ray data Bullet's tree walk reads and tests each object the walk offers. The two
// points must differ, since a zero-length segment has no direction to normalise; RayTest returns
// early for that case.
struct RayCaster::TreeRay final : btBroadphaseRayCallback {
    TreeRay(const RayCaster& owner, const btVector3& from, const btVector3& to,
            QueryCallback& query)
        : owner(owner), from(from), to(to), query(query) {
        // As Bullet's own ray: a unit direction and the length as the limit.
        const btVector3 dir = (to - from).normalized();
        // A zero component gets a huge inverse instead of a division by zero. A direction of (0,
        // 0, -1) gives inverses (huge, huge, -1) and signs (0, 0, 1).
        for (int i = 0; i < 3; ++i) {
            m_rayDirectionInverse[i] =
                dir[i] == btScalar(0) ? btScalar(BT_LARGE_FLOAT) : 1 / dir[i];
            m_signs[i] = m_rayDirectionInverse[i] < 0 ? 1u : 0u;
        }
        m_lambda_max = dir.dot(to - from);
    }
    bool process(const btBroadphaseProxy* proxy) override {
        // A hit at the very start cannot be beaten, so further objects need no test. An all-hits
        // query never lowers its limit and does not stop here.
        if (query.m_closestHitFraction == btScalar(0)) {
            return false;
        }
        if (query.needsCollision(const_cast<btBroadphaseProxy*>(proxy))) {
            owner.RayTestObject(*static_cast<btCollisionObject*>(proxy->m_clientObject), from, to,
                                query);
        }
        return true;
    }
    const RayCaster& owner;
    btVector3 from;
    btVector3 to;
    QueryCallback& query;
};

// Both arguments are kept as references, so the Bullet world and the collider list must outlive
// this object. RefreshGrid reads the list as it stands at that time.
RayCaster::RayCaster(BulletWorld& bullet, const std::vector<Collider*>& colliders)
    : bullet_(bullet), colliders_(colliders) {}

// The cast is unchecked: the shape must be a btConvexHullShape. Faces are keyed by the shape's
// address, so RemoveHull has to run before the shape is freed, or a new shape at that address
// would be tested against the old faces.
void RayCaster::AddHull(const btCollisionShape& shape) {
    hullPlanes_[&shape] = convex_ray::HullPlanes(static_cast<const btConvexHullShape&>(shape));
}

void RayCaster::RemoveHull(const btCollisionShape& shape) {
    hullPlanes_.erase(&shape);
}

// The pointer stays good while other hulls come and go, because an unordered_map does not move its
// elements when it grows. It dies with this shape's own entry.
const std::vector<btVector4>* RayCaster::HullPlanes(const btCollisionShape& shape) const {
    const auto found = hullPlanes_.find(&shape);
    return found != hullPlanes_.end() ? &found->second : nullptr;
}

// The direction must be of unit length, because the fraction is scaled by distance alone: a hit at
// 0.2 of a 50 metre ray is reported at 10 metres. On a miss the caller's hit is left untouched.
bool RayCaster::Nearest(glm::vec3 origin, glm::vec3 dir, float distance, uint32_t layerMask,
                        bool hitTriggers, RaycastHit* hit) {
    QueryCallback callback(layerMask, hitTriggers, nullptr, false);
    Cast(origin, origin + dir * distance, callback);
    if (!callback.hasClosest) {
        return false;
    }
    if (hit != nullptr) {
        const auto& r = callback.closest;
        hit->distance = r.fraction * distance;
        hit->point = origin + dir * hit->distance;
        hit->normal = FacingNormal(r.normal, dir);
        hit->collider = r.collider;
        hit->rigidbody = r.collider->attachedRigidbody();
        hit->triangleIndex = r.triangle;
    }
    return true;
}

std::vector<RaycastHit> RayCaster::All(glm::vec3 origin, glm::vec3 dir, float distance,
                                       uint32_t layerMask, bool hitTriggers) {
    std::vector<RaycastHit> hits;
    QueryCallback callback(layerMask, hitTriggers, nullptr, true);
    Cast(origin, origin + dir * distance, callback);
    auto& results = callback.results;
    // Hits at the same fraction fall back to the collider's id, so their order does not depend on
    // which path reported them first.
    std::sort(results.begin(), results.end(), [](const auto& x, const auto& y) {
        return x.fraction != y.fraction ? x.fraction < y.fraction
                                        : x.collider->id_ < y.collider->id_;
    });
    for (const auto& r : results) {
        // The list is sorted, so the first entry for a collider is its nearest: a mesh met at 0.2
        // and again at 0.6 is returned once, at 0.2.
        const bool seen = std::any_of(hits.begin(), hits.end(), [&](const RaycastHit& h) {
            return h.collider == r.collider;
        });
        if (seen) {
            continue;
        }
        RaycastHit hit;
        hit.distance = r.fraction * distance;
        hit.point = origin + dir * hit.distance;
        hit.normal = FacingNormal(r.normal, dir);
        hit.collider = r.collider;
        hit.rigidbody = r.collider->attachedRigidbody();
        hit.triangleIndex = r.triangle;
        hits.push_back(hit);
    }
    return hits;
}

// Unlike Nearest, this needs a non-null hit whenever something is met. Equal end points count as a
// miss.
bool RayCaster::NearestSolid(glm::vec3 from, glm::vec3 to, uint32_t layerMask,
                             const Rigidbody* skip, RaycastHit* hit) {
    QueryCallback callback(layerMask, false, skip, false);
    Cast(from, to, callback);
    if (!callback.hasClosest) {
        return false;
    }
    const auto& r = callback.closest;
    const float distance = glm::length(to - from);
    hit->distance = r.fraction * distance;
    hit->point = glm::mix(from, to, r.fraction);
    // The direction is not normalised here; only the sign of the dot product matters.
    hit->normal = FacingNormal(r.normal, to - from);
    hit->collider = r.collider;
    hit->rigidbody = r.collider->attachedRigidbody();
    hit->triangleIndex = r.triangle;
    return true;
}

void RayCaster::Cast(glm::vec3 from, glm::vec3 to, QueryCallback& callback) {
    // The grid goes first: if its build fails, RefreshGrid marks the object list dirty, and the
    // check below then picks up the rejected meshes before this same ray is cast.
    if (gridDirty_) {
        RefreshGrid();
    }
    if (objectsDirty_) {
        RefreshRayObjects();
    }
    RayTest(ToBt(from), ToBt(to), callback);
}

void RayCaster::RefreshGrid() {
    gridDirty_ = false;
    grid_.Clear();
    gridColliders_.clear();
    gridObjects_.clear();
    for (const Collider* c : colliders_) {
        if (!c->object_ || c->object_->getUserIndex3() != tag::kOnGrid) {
            continue;
        }
        // The cast relies on the kOnGrid tag being given to mesh colliders only.
        const auto* mesh = static_cast<const MeshCollider*>(c);
        const std::shared_ptr<const CollisionMesh>& source = mesh->sharedMesh();
        const btTransform& pose = c->object_->getWorldTransform();
        const glm::vec3 scale = c->shapeScale_;
        // Three indices per triangle, limited to the triangles the shape counts.
        const std::span<const uint32_t> indices(source->indices.data(),
                                                mesh->ShapeTriangleCount() * 3);
        if (InPlace(pose, c->center(), scale, source->vertices)) {
            grid_.AddMesh(source->vertices, indices);
        } else {
            std::vector<glm::vec3> moved;
            moved.reserve(source->vertices.size());
            for (const glm::vec3& v : source->vertices) {
                // The centre is taken off before scaling, then the pose is applied. With centre x
                // 1, scale 2 and an unturned pose at x 10, a vertex at x 3 becomes (3 - 1) * 2 = 4
                // and ends at 14.
                moved.push_back(ToGlm(pose * ToBt((v - c->center()) * scale)));
            }
            grid_.AddMesh(moved, indices);
        }
        // Both lists must grow in step with AddMesh, since the grid's mesh number indexes them in
        // RayTest and GridVisitor.
        gridColliders_.push_back(c);
        gridObjects_.push_back(c->object_.get());
    }
    if (grid_.Build()) {
        return;
    }
    // Too many column entries, or too far apart: these meshes answer rays through Bullet's
    // trees instead.
    LogWarning("the still meshes would take more than " +
               std::to_string(StaticMeshGrid::kMaxMembers) +
               " ray-grid entries or span more than a float can measure; their rays go through "
               "Bullet");
    // With the tag gone, RefreshRayObjects and needsCollision stop passing over these meshes, and
    // a later RefreshGrid leaves them out unless they are tagged again.
    for (const Collider* c : gridColliders_) {
        c->object_->setUserIndex3(0);
    }
    grid_.Clear();
    gridColliders_.clear();
    gridObjects_.clear();
    objectsDirty_ = true;
}

void RayCaster::RefreshRayObjects() {
    objectsDirty_ = false;
    rayObjects_.clear();
    solidRayObjects_.clear();
    const btCollisionObjectArray& all = bullet_.world.getCollisionObjectArray();
    for (int i = 0; i < all.size(); ++i) {
        btCollisionObject* object = all[i];
        if (object->getUserIndex3() == tag::kOnGrid) {
            continue;
        }
        if (object->getUserIndex() == tag::kStandalone) {
            const auto* c = static_cast<const Collider*>(object->getUserPointer());
            rayObjects_.push_back({object, 1u << c->layer_, c->isTrigger()});
        } else if (object->getUserIndex() == tag::kBody) {
            // A body is never listed as a trigger, because its parts may differ; RayTestBody asks
            // about each part's own flag and layer.
            const auto* body = static_cast<const Rigidbody*>(object->getUserPointer());
            rayObjects_.push_back({object, body->layers_, false});
        } else {
            // Objects with any other tag pass the layer test for every non-zero mask, and
            // needsCollision then turns them away.
            rayObjects_.push_back({object, 0xFFFFFFFFu, false});
        }
        if (!rayObjects_.back().trigger) {
            solidRayObjects_.push_back(rayObjects_.back());
        }
    }
}

void RayCaster::RayTest(const btVector3& from, const btVector3& to, QueryCallback& callback) {
    if (from == to) {
        return;
    }
    if (!gridColliders_.empty()) {
        // The filter is asked once per mesh and ray rather than once per triangle. The buffer is a
        // member, so its memory is reused between rays.
        gridAccepted_.resize(gridColliders_.size());
        for (size_t mesh = 0; mesh < gridColliders_.size(); ++mesh) {
            gridAccepted_[mesh] = callback.Accepts(*gridColliders_[mesh]) ? 1 : 0;
        }
        GridVisitor visitor(callback, *this);
        grid_.Cast(ToGlm(from), ToGlm(to), callback.m_closestHitFraction, gridAccepted_, visitor);
    }
    // The limit counts triggers too, even when the query ignores them.
    if (rayObjects_.size() > static_cast<size_t>(kScanLimit)) {
        TreeRay ray(*this, from, to, callback);
        bullet_.broadphase.rayTest(from, to, ray);
        return;
    }
    const btVector3 dir = to - from;
    btVector3 inverse;
    unsigned int signs[3];
    // The direction is the whole segment, not a unit vector as in TreeRay, so box distances come
    // out as fractions that compare directly with the closest hit. From x 0 to x 10 the inverse is
    // 0.1, and a box starting at x 4 is entered at 0.4; a hit already found at 0.3 rules it out.
    for (int i = 0; i < 3; ++i) {
        inverse[i] = dir[i] == btScalar(0) ? btScalar(BT_LARGE_FLOAT) : 1 / dir[i];
        signs[i] = inverse[i] < 0 ? 1u : 0u;
    }
    btVector3 bounds[2];
    // A query without triggers never looks at them.
    for (const RayObject& candidate : callback.hitTriggers ? rayObjects_ : solidRayObjects_) {
        // This is a coarse test for bodies: layers 0b101 against mask 0b100 let the body through,
        // and its parts are checked one by one later.
        if ((candidate.layers & callback.mask) == 0 ||
            (candidate.trigger && !callback.hitTriggers)) {
            continue;
        }
        btCollisionObject* object = candidate.object;
        btBroadphaseProxy* proxy = object->getBroadphaseHandle();
        if (callback.m_closestHitFraction == btScalar(0)) {
            return;
        }
        // An object without a broadphase proxy has no box to read below.
        if (proxy == nullptr || !callback.needsCollision(proxy)) {
            continue;
        }
        bounds[0] = proxy->m_aabbMin;
        bounds[1] = proxy->m_aabbMax;
        btScalar entry = 0;
        if (!btRayAabb2(from, inverse, signs, bounds, entry, 0, callback.m_closestHitFraction)) {
            continue;
        }
        RayTestObject(*object, from, to, callback);
    }
}

void RayCaster::RayTestObject(btCollisionObject& object, const btVector3& from, const btVector3& to,
                              QueryCallback& callback) const {
    if (object.getUserIndex() == tag::kBody) {
        RayTestBody(object, from, to, callback);
        return;
    }
    // Bullet takes the ends of a ray as transforms; only their origins matter here, so the
    // rotation stays identity.
    btTransform fromFrame = btTransform::getIdentity();
    fromFrame.setOrigin(from);
    btTransform toFrame = btTransform::getIdentity();
    toFrame.setOrigin(to);
    btCollisionWorld::rayTestSingle(fromFrame, toFrame, &object, object.getCollisionShape(),
                                    object.getWorldTransform(), callback);
}

// A body's parts one by one: boxes and hulls by their faces, anything else by Bullet.
void RayCaster::RayTestBody(const btCollisionObject& object, const btVector3& from,
                            const btVector3& to, QueryCallback& callback) const {
    // Every object tagged kBody must have a compound as its root shape, since this cast is
    // unchecked.
    const auto& compound = static_cast<const btCompoundShape&>(*object.getCollisionShape());
    for (int i = 0; i < compound.getNumChildShapes(); ++i) {
        const btCollisionShape* shape = compound.getChildShape(i);
        const auto* collider = static_cast<const Collider*>(shape->getUserPointer());
        if (collider == nullptr || shape->getUserIndex() == tag::kEnclosed ||
            !callback.Accepts(*collider)) {
            continue;
        }
        const btTransform pose = object.getWorldTransform() * compound.getChildTransform(i);
        // Moving the segment into the part's frame involves no scaling, so a fraction found there
        // holds for the world segment as well.
        const btVector3 localFrom = pose.invXform(from);
        const btVector3 localTo = pose.invXform(to);
        convex_ray::Hit hit;
        bool met = false;
        if (shape->getShapeType() == BOX_SHAPE_PROXYTYPE) {
            // Bullet stores a box's half extents less its margin, so a half extent of 1 with
            // margin 0.04 is kept as 0.96. The call adds the margin back to give the real faces.
            met = convex_ray::Box(static_cast<const btBoxShape*>(shape)->getHalfExtentsWithMargin(),
                                  localFrom, localTo, callback.m_closestHitFraction, hit);
        } else if (auto planes = shape->getShapeType() == CONVEX_HULL_SHAPE_PROXYTYPE
                                     ? hullPlanes_.find(shape)
                                     : hullPlanes_.end();
                   planes != hullPlanes_.end()) {
            met = convex_ray::Planes(planes->second, localFrom, localTo,
                                     callback.m_closestHitFraction, hit);
        } else {
            // Other shape types come here, as do hulls without kept faces. The points stay in
            // world space because rayTestSingle applies the pose itself.
            btTransform fromFrame = btTransform::getIdentity();
            fromFrame.setOrigin(from);
            btTransform toFrame = btTransform::getIdentity();
            toFrame.setOrigin(to);
            ChildInfoAdder adder(callback, i);
            btCollisionWorld::rayTestSingle(
                fromFrame, toFrame, const_cast<btCollisionObject*>(&object), shape, pose, adder);
            // The adder has already reported any hit to the query, so the reporting below must not
            // run.
            continue;
        }
        if (met) {
            btCollisionWorld::LocalShapeInfo info;
            info.m_shapePart = -1;
            info.m_triangleIndex = i;
            // A normal is a direction, so it is turned by the basis only and not shifted by the
            // origin.
            btCollisionWorld::LocalRayResult result(&object, &info, pose.getBasis() * hit.normal,
                                                    hit.fraction);
            callback.addSingleResult(result, true);
        }
    }
}

}  // namespace engine
