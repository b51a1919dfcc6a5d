#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include <BulletCollision/CollisionDispatch/btCompoundCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCompoundCompoundCollisionAlgorithm.h>
#include <btBulletDynamicsCommon.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ConvexRay.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/PhysicMaterial.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/StaticMeshGrid.h"

namespace engine {

using bt::ToBt;
using bt::ToGlm;

namespace {

// What a Bullet object's user pointer holds (its user index).
constexpr int kStandalone = 1;  // a Collider
constexpr int kBody = 2;        // a Rigidbody with its colliders in a compound shape
// What a Bullet object's third user index holds: rays meet it through the mesh grid.
constexpr int kOnGrid = 1;
// What a body part's shape user index holds: it lies wholly inside another part of the same
// body on the same layer and surface, so that part makes every contact and ray hit for it.
constexpr int kEnclosed = 1;

// Contact points this far apart still count as touching (Bullet keeps points a little
// beyond the surface so resting contacts do not flicker).
constexpr float kTouchDistance = 0.005f;

Collider* ColliderOf(const btCollisionObject* object, int childIndex) {
    if (object->getUserIndex() == kStandalone) {
        return static_cast<Collider*>(object->getUserPointer());
    }
    if (object->getUserIndex() == kBody) {
        const auto* compound = static_cast<const btCompoundShape*>(object->getCollisionShape());
        if (childIndex >= 0 && childIndex < compound->getNumChildShapes()) {
            return static_cast<Collider*>(compound->getChildShape(childIndex)->getUserPointer());
        }
    }
    return nullptr;
}

// The pose Bullet uses for a collider: its object's pose moved by the scaled centre.
btTransform ColliderPose(const Collider& collider) {
    const Transform& t = collider.transform();
    return ToBt(t.TransformPoint(collider.center()), t.rotation());
}

btTransform BodyFrame(const Rigidbody& body) {
    const Transform& t = body.transform();
    return ToBt(t.TransformPoint(body.centerOfMass()), t.rotation());
}

glm::vec3 AbsScale(const Transform& t) {
    return glm::abs(t.lossyScale());
}

bool SameScale(glm::vec3 a, glm::vec3 b) {
    return glm::all(glm::lessThanEqual(glm::abs(a - b), glm::vec3(1e-6f)));
}

void ApplyMaterial(btCollisionObject& object, const Collider& collider) {
    static const PhysicMaterial kDefault;
    const PhysicMaterial& m = collider.sharedMaterial() ? *collider.sharedMaterial() : kDefault;
    object.setFriction(m.dynamicFriction);
    object.setRestitution(m.bounciness);
}

}  // namespace

// Ray query over our objects: layer mask, triggers, one body left out.
struct QueryCallback : btCollisionWorld::RayResultCallback {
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
        if (object->getUserIndex3() == kOnGrid) {
            return false;
        }
        if (object->getUserIndex() == kStandalone) {
            const auto* c = static_cast<const Collider*>(object->getUserPointer());
            return Accepts(*c);
        }
        if (object->getUserIndex() == kBody) {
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
        const int triangle = object->getUserIndex() == kStandalone ? part : -1;
        const Result result{r.m_hitFraction, c, ToGlm(n), triangle};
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

// ---- the Bullet world ----

struct PhysicsWorld::Bullet {
    // Layer and trigger rules on top of Bullet's own pair test.
    struct Dispatcher : btCollisionDispatcher {
        Dispatcher(btCollisionConfiguration* config, PhysicsWorld* world)
            : btCollisionDispatcher(config), world(world) {}
        bool needsCollision(const btCollisionObject* a, const btCollisionObject* b) override {
            return btCollisionDispatcher::needsCollision(a, b) && world->PairAllowed(a, b);
        }
        PhysicsWorld* world;
    };

    // Two colliders without a body never meet (a static trigger needs a body to report).
    struct BroadphaseFilter : btOverlapFilterCallback {
        bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
            const auto* a = static_cast<const btCollisionObject*>(p0->m_clientObject);
            const auto* b = static_cast<const btCollisionObject*>(p1->m_clientObject);
            return a->getUserIndex2() != 0 || b->getUserIndex2() != 0;
        }
    };

    explicit Bullet(PhysicsWorld* owner)
        : dispatcher(&config, owner), world(&dispatcher, &broadphase, &solver, &config) {
        world.getPairCache()->setOverlapFilterCallback(&filter);
        world.setForceUpdateAllAabbs(false);
    }

    // Up to this many objects a straight scan of their boxes is cheaper per ray than walking
    // the broadphase trees; a race holds a few dozen.
    static constexpr int kScanLimit = 64;

    // Bullet's ray test with the broadphase walk replaced by a scan that also skips objects
    // whose box starts beyond the closest hit so far.
    // The grid's hits go to the query as Bullet's would, with the mesh's own triangle number.
    struct GridVisitor final : StaticMeshGrid::Visitor {
        GridVisitor(QueryCallback& query, const Bullet& owner) : query(query), owner(owner) {}
        bool Accepts(int mesh) override {
            return query.Accepts(*owner.gridColliders[static_cast<size_t>(mesh)]);
        }
        float Report(int mesh, int triangle, float fraction, glm::vec3 normal) override {
            btCollisionWorld::LocalShapeInfo info;
            info.m_shapePart = 0;
            info.m_triangleIndex = triangle;
            btCollisionWorld::LocalRayResult result(owner.gridObjects[static_cast<size_t>(mesh)],
                                                    &info, ToBt(normal), fraction);
            query.addSingleResult(result, true);
            return query.m_closestHitFraction;
        }
        QueryCallback& query;
        const Bullet& owner;
    };

    // Bullet's convex ray result for one child of a body, with the child's number as a
    // compound gives it.
    struct ChildInfoAdder final : btCollisionWorld::RayResultCallback {
        ChildInfoAdder(QueryCallback& query, int child) : query(query), child(child) {
            m_closestHitFraction = query.m_closestHitFraction;
        }
        btScalar addSingleResult(btCollisionWorld::LocalRayResult& r,
                                 bool normalInWorldSpace) override {
            btCollisionWorld::LocalShapeInfo info;
            info.m_shapePart = -1;
            info.m_triangleIndex = child;
            r.m_localShapeInfo = &info;
            m_closestHitFraction = query.addSingleResult(r, normalInWorldSpace);
            return m_closestHitFraction;
        }
        QueryCallback& query;
        int child;
    };

    // A body's parts one by one: boxes and hulls by their faces, anything else by Bullet.
    void RayTestBody(const btCollisionObject& object, const btVector3& from, const btVector3& to,
                     QueryCallback& callback) const {
        const auto& compound = static_cast<const btCompoundShape&>(*object.getCollisionShape());
        for (int i = 0; i < compound.getNumChildShapes(); ++i) {
            const btCollisionShape* shape = compound.getChildShape(i);
            const auto* collider = static_cast<const Collider*>(shape->getUserPointer());
            if (collider == nullptr || shape->getUserIndex() == kEnclosed ||
                !callback.Accepts(*collider)) {
                continue;
            }
            const btTransform pose = object.getWorldTransform() * compound.getChildTransform(i);
            const btVector3 localFrom = pose.invXform(from);
            const btVector3 localTo = pose.invXform(to);
            convex_ray::Hit hit;
            bool met = false;
            if (shape->getShapeType() == BOX_SHAPE_PROXYTYPE) {
                met = convex_ray::Box(
                    static_cast<const btBoxShape*>(shape)->getHalfExtentsWithMargin(), localFrom,
                    localTo, callback.m_closestHitFraction, hit);
            } else if (auto planes = shape->getShapeType() == CONVEX_HULL_SHAPE_PROXYTYPE
                                         ? hullPlanes.find(shape)
                                         : hullPlanes.end();
                       planes != hullPlanes.end()) {
                met = convex_ray::Planes(planes->second, localFrom, localTo,
                                         callback.m_closestHitFraction, hit);
            } else {
                btTransform fromFrame = btTransform::getIdentity();
                fromFrame.setOrigin(from);
                btTransform toFrame = btTransform::getIdentity();
                toFrame.setOrigin(to);
                ChildInfoAdder adder(callback, i);
                btCollisionWorld::rayTestSingle(fromFrame, toFrame,
                                                const_cast<btCollisionObject*>(&object), shape,
                                                pose, adder);
                continue;
            }
            if (met) {
                btCollisionWorld::LocalShapeInfo info;
                info.m_shapePart = -1;
                info.m_triangleIndex = i;
                btCollisionWorld::LocalRayResult result(&object, &info,
                                                        pose.getBasis() * hit.normal, hit.fraction);
                callback.addSingleResult(result, true);
            }
        }
    }

    void RayTestObject(btCollisionObject& object, const btVector3& from, const btVector3& to,
                       QueryCallback& callback) const {
        if (object.getUserIndex() == kBody) {
            RayTestBody(object, from, to, callback);
            return;
        }
        btTransform fromFrame = btTransform::getIdentity();
        fromFrame.setOrigin(from);
        btTransform toFrame = btTransform::getIdentity();
        toFrame.setOrigin(to);
        btCollisionWorld::rayTestSingle(fromFrame, toFrame, &object, object.getCollisionShape(),
                                        object.getWorldTransform(), callback);
    }

    // The broadphase tree's walk for worlds too big to scan.
    struct TreeRay final : btBroadphaseRayCallback {
        TreeRay(const Bullet& owner, const btVector3& from, const btVector3& to,
                QueryCallback& query)
            : owner(owner), from(from), to(to), query(query) {
            // As Bullet's own ray: a unit direction and the length as the limit.
            const btVector3 dir = (to - from).normalized();
            for (int i = 0; i < 3; ++i) {
                m_rayDirectionInverse[i] =
                    dir[i] == btScalar(0) ? btScalar(BT_LARGE_FLOAT) : 1 / dir[i];
                m_signs[i] = m_rayDirectionInverse[i] < 0 ? 1u : 0u;
            }
            m_lambda_max = dir.dot(to - from);
        }
        bool process(const btBroadphaseProxy* proxy) override {
            if (query.m_closestHitFraction == btScalar(0)) {
                return false;
            }
            if (query.needsCollision(const_cast<btBroadphaseProxy*>(proxy))) {
                owner.RayTestObject(*static_cast<btCollisionObject*>(proxy->m_clientObject), from,
                                    to, query);
            }
            return true;
        }
        const Bullet& owner;
        btVector3 from;
        btVector3 to;
        QueryCallback& query;
    };

    void RayTest(const btVector3& from, const btVector3& to, QueryCallback& callback) {
        if (from == to) {
            return;
        }
        GridVisitor visitor(callback, *this);
        grid.Cast(ToGlm(from), ToGlm(to), callback.m_closestHitFraction, visitor);
        if (rayObjects.size() > static_cast<size_t>(kScanLimit)) {
            TreeRay ray(*this, from, to, callback);
            const_cast<btDbvtBroadphase&>(broadphase).rayTest(from, to, ray);
            return;
        }
        const btVector3 dir = to - from;
        btVector3 inverse;
        unsigned int signs[3];
        for (int i = 0; i < 3; ++i) {
            inverse[i] = dir[i] == btScalar(0) ? btScalar(BT_LARGE_FLOAT) : 1 / dir[i];
            signs[i] = inverse[i] < 0 ? 1u : 0u;
        }
        btVector3 bounds[2];
        for (const RayObject& candidate : rayObjects) {
            if ((candidate.layers & callback.mask) == 0 ||
                (candidate.trigger && !callback.hitTriggers)) {
                continue;
            }
            btCollisionObject* object = candidate.object;
            btBroadphaseProxy* proxy = object->getBroadphaseHandle();
            if (callback.m_closestHitFraction == btScalar(0)) {
                return;
            }
            if (proxy == nullptr || !callback.needsCollision(proxy)) {
                continue;
            }
            bounds[0] = proxy->m_aabbMin;
            bounds[1] = proxy->m_aabbMax;
            btScalar entry = 0;
            if (!btRayAabb2(from, inverse, signs, bounds, entry, 0,
                            callback.m_closestHitFraction)) {
                continue;
            }
            RayTestObject(*object, from, to, callback);
        }
    }

    // Faces of the bodies' hulls, for their rays.
    std::unordered_map<const btCollisionShape*, std::vector<btVector4>> hullPlanes;

    // The objects rays meet through Bullet (all but the meshes on the grid), with their
    // layers and trigger flag as of the last sync, so a ray passes over those it cannot
    // want without touching them.
    struct RayObject {
        btCollisionObject* object;
        uint32_t layers;
        bool trigger;
    };
    std::vector<RayObject> rayObjects;
    bool rayObjectsDirty = true;

    StaticMeshGrid grid;
    std::vector<const Collider*> gridColliders;  // by the grid's mesh number
    std::vector<const btCollisionObject*> gridObjects;
    bool gridDirty = false;

    btDefaultCollisionConfiguration config;
    Dispatcher dispatcher;
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world;
    BroadphaseFilter filter;
};

PhysicsWorld::PhysicsWorld() : bullet_(std::make_unique<Bullet>(this)) {
    masks_.fill(0xFFFFFFFFu);
    bullet_->world.setGravity(ToBt(gravity_));
    current_ = this;
    gCompoundChildShapePairCallback = &PhysicsWorld::ChildShapesCollide;
    gCompoundCompoundChildShapePairCallback = &PhysicsWorld::ChildShapesCollide;
}

PhysicsWorld::~PhysicsWorld() {
    events_.clear();
    touching_.clear();
    if (current_ == this) {
        current_ = nullptr;
        gCompoundChildShapePairCallback = nullptr;
        gCompoundCompoundChildShapePairCallback = nullptr;
    }
}

PhysicsWorld& PhysicsWorld::Instance() {
    Engine& engine = Engine::Get();
    if (auto* world = engine.GetSystem<PhysicsWorld>()) {
        return *world;
    }
    return *engine.AddSystem(std::make_unique<PhysicsWorld>());
}

btDiscreteDynamicsWorld& PhysicsWorld::bulletWorld() {
    return bullet_->world;
}

void PhysicsWorld::AddAction(btActionInterface* action) {
    bullet_->world.addAction(action);
}

void PhysicsWorld::RemoveAction(btActionInterface* action) {
    bullet_->world.removeAction(action);
}

// ---- layers ----

void PhysicsWorld::IgnoreLayerCollision(int layer1, int layer2, bool ignore) {
    if (layer1 < 0 || layer1 >= 32 || layer2 < 0 || layer2 >= 32) {
        LogWarning("IgnoreLayerCollision: layer out of range");
        return;
    }
    const auto bit1 = 1u << layer1;
    const auto bit2 = 1u << layer2;
    auto& m1 = masks_[static_cast<size_t>(layer1)];
    auto& m2 = masks_[static_cast<size_t>(layer2)];
    m1 = ignore ? (m1 & ~bit2) : (m1 | bit2);
    m2 = ignore ? (m2 & ~bit1) : (m2 | bit1);
    // Contacts already made between those layers are dropped.
    for (Collider* c : colliders_) {
        if (c->layer_ == layer1 || c->layer_ == layer2) {
            ResetPairs(c->object_ ? c->object_.get()
                                  : static_cast<btCollisionObject*>(c->body_->bulletBody()));
        }
    }
}

bool PhysicsWorld::GetIgnoreLayerCollision(int layer1, int layer2) const {
    return !LayersCollide(layer1, layer2);
}

uint32_t PhysicsWorld::CollisionMask(int layer) const {
    return layer >= 0 && layer < 32 ? masks_[static_cast<size_t>(layer)] : 0u;
}

bool PhysicsWorld::LayersCollide(int layer1, int layer2) const {
    return (CollisionMask(layer1) & (1u << (layer2 & 31))) != 0;
}

bool PhysicsWorld::ChildShapesCollide(const btCollisionShape* a, const btCollisionShape* b) {
    if (a->getUserIndex() == kEnclosed || b->getUserIndex() == kEnclosed) {
        return false;
    }
    const auto* ca = static_cast<const Collider*>(a->getUserPointer());
    const auto* cb = static_cast<const Collider*>(b->getUserPointer());
    if (current_ == nullptr || ca == nullptr || cb == nullptr) {
        return true;
    }
    return current_->LayersCollide(ca->layer_, cb->layer_);
}

bool PhysicsWorld::PairAllowed(const btCollisionObject* a, const btCollisionObject* b) const {
    auto layersOf = [](const btCollisionObject* o) -> uint32_t {
        if (o->getUserIndex() == kStandalone) {
            return 1u << static_cast<const Collider*>(o->getUserPointer())->layer_;
        }
        if (o->getUserIndex() == kBody) {
            return static_cast<const Rigidbody*>(o->getUserPointer())->layers_;
        }
        return 0xFFFFFFFFu;
    };
    const uint32_t la = layersOf(a);
    const uint32_t lb = layersOf(b);
    bool layersMeet = false;
    for (size_t i = 0; i < 32 && !layersMeet; ++i) {
        layersMeet = ((la >> i) & 1u) != 0 && (masks_[i] & lb) != 0;
    }
    if (!layersMeet) {
        return false;
    }
    auto isTrigger = [](const btCollisionObject* o) {
        return o->getUserIndex() == kStandalone &&
               static_cast<const Collider*>(o->getUserPointer())->isTrigger();
    };
    if (isTrigger(a) || isTrigger(b)) {
        return true;
    }
    // Two solids meet only if one of them is moved by the simulation.
    return !a->isStaticOrKinematicObject() || !b->isStaticOrKinematicObject();
}

void PhysicsWorld::ResetPairs(const btCollisionObject* object) {
    if (object != nullptr && object->getBroadphaseHandle() != nullptr) {
        // Bullet wants a mutable handle; cleaning does not change the object.
        auto* proxy = const_cast<btBroadphaseProxy*>(object->getBroadphaseHandle());
        bullet_->world.getPairCache()->cleanProxyFromPairs(proxy, &bullet_->dispatcher);
    }
}

void PhysicsWorld::SetGravity(glm::vec3 gravity) {
    gravity_ = gravity;
    bullet_->world.setGravity(ToBt(gravity));
}

// ---- colliders ----

void PhysicsWorld::QueueAttach(Collider& collider) {
    collider.world_ = this;
    if (collider.queued_ || collider.inWorld_) {
        return;
    }
    collider.queued_ = true;
    pending_.push_back(&collider);
}

void PhysicsWorld::AttachPending() {
    while (!pending_.empty()) {
        auto batch = std::move(pending_);
        pending_.clear();
        for (Collider* c : batch) {
            c->queued_ = false;
            if (c->isActiveAndEnabled() && !c->isBeingDestroyed()) {
                AttachNow(*c);
            }
        }
    }
}

void PhysicsWorld::AttachNow(Collider& c) {
    const glm::vec3 scale = AbsScale(c.transform());
    c.shape_ = c.CreateShape(scale);
    if (!c.shape_) {
        return;  // nothing to collide with (a mesh collider without a mesh)
    }
    c.shape_->setUserPointer(&c);
    c.shapeScale_ = scale;
    c.id_ = nextId_++;
    c.layer_ = c.gameObject().layer();
    c.syncedVersion_ = c.transform().version();

    Rigidbody* body = c.GetComponentInParent<Rigidbody>();
    if (body != nullptr && !body->inWorld()) {
        body = nullptr;  // it brings its colliders along when it joins
    }
    c.body_ = body;
    c.inWorld_ = true;
    colliders_.push_back(&c);
    if (body != nullptr && !c.isTrigger()) {
        AddToBody(c, *body);
    } else {
        AddStandalone(c);
    }
}

void PhysicsWorld::AddStandalone(Collider& c) {
    c.object_ = std::make_unique<btCollisionObject>();
    btCollisionObject& object = *c.object_;
    object.setCollisionShape(c.shape_.get());
    object.setWorldTransform(ColliderPose(c));
    object.setInterpolationWorldTransform(object.getWorldTransform());
    object.setUserPointer(&c);
    object.setUserIndex(kStandalone);
    object.setUserIndex2(c.body_ != nullptr ? 1 : 0);
    int flags = c.body_ != nullptr ? btCollisionObject::CF_KINEMATIC_OBJECT
                                   : btCollisionObject::CF_STATIC_OBJECT;
    if (c.isTrigger()) {
        flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    }
    object.setCollisionFlags(flags);
    // A still object's box is set when it moves instead of at every step; Bullet never wakes
    // a static object.
    object.setActivationState(c.body_ != nullptr ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
    ApplyMaterial(object, c);
    const auto* mesh = dynamic_cast<const MeshCollider*>(&c);
    if (mesh != nullptr && c.body_ == nullptr && mesh->concave()) {
        object.setUserIndex3(kOnGrid);
        bullet_->gridDirty = true;
    }
    bullet_->world.addCollisionObject(&object, btBroadphaseProxy::AllFilter,
                                      btBroadphaseProxy::AllFilter);
    bullet_->rayObjectsDirty = true;
}

void PhysicsWorld::AddToBody(Collider& c, Rigidbody& body) {
    const btTransform local = BodyFrame(body).inverse() * ColliderPose(c);
    if (c.shape_->getShapeType() == CONVEX_HULL_SHAPE_PROXYTYPE) {
        bullet_->hullPlanes[c.shape_.get()] =
            convex_ray::HullPlanes(static_cast<const btConvexHullShape&>(*c.shape_));
    }
    body.compound_->addChildShape(local, c.shape_.get());
    body.colliders_.push_back(&c);
    if (body.colliders_.size() == 1) {
        ApplyMaterial(*body.body_, c);
    }
    UpdateBodyMass(body);
    RefreshBodyLayers(body);
    ResetPairs(body.body_.get());
    bullet_->world.updateSingleAabb(body.body_.get());
}

void PhysicsWorld::RemoveFromBody(Collider& c) {
    Rigidbody& body = *c.body_;
    btCompoundShape& compound = *body.compound_;
    bullet_->hullPlanes.erase(c.shape_.get());
    for (int i = 0; i < compound.getNumChildShapes(); ++i) {
        if (compound.getChildShape(i) == c.shape_.get()) {
            compound.removeChildShapeByIndex(i);
            break;
        }
    }
    body.colliders_.erase(std::remove(body.colliders_.begin(), body.colliders_.end(), &c),
                          body.colliders_.end());
    UpdateBodyMass(body);
    RefreshBodyLayers(body);
    ResetPairs(body.body_.get());
    bullet_->world.updateSingleAabb(body.body_.get());
}

void PhysicsWorld::Detach(Collider& c) {
    if (c.queued_) {
        pending_.erase(std::remove(pending_.begin(), pending_.end(), &c), pending_.end());
        c.queued_ = false;
    }
    if (!c.inWorld_) {
        return;
    }
    QueueExits(c);
    if (c.object_) {
        if (c.object_->getUserIndex3() == kOnGrid) {
            bullet_->gridDirty = true;
        }
        bullet_->world.removeCollisionObject(c.object_.get());
        c.object_.reset();
        bullet_->rayObjectsDirty = true;
    } else if (c.body_ != nullptr) {
        RemoveFromBody(c);
    }
    colliders_.erase(std::remove(colliders_.begin(), colliders_.end(), &c), colliders_.end());
    c.body_ = nullptr;
    c.inWorld_ = false;
    c.shape_.reset();
}

void PhysicsWorld::Rebuild(Collider& c) {
    Detach(c);
    if (c.isActiveAndEnabled()) {
        QueueAttach(c);
    }
}

// ---- bodies ----

void PhysicsWorld::AttachBody(Rigidbody& body) {
    body.world_ = this;
    if (body.body_) {
        return;
    }
    body.compound_ = std::make_unique<btCompoundShape>(true, 0);
    btRigidBody::btRigidBodyConstructionInfo info(body.mass_, nullptr, body.compound_.get());
    body.body_ = std::make_unique<btRigidBody>(info);
    btRigidBody& rb = *body.body_;
    rb.setUserPointer(&body);
    rb.setUserIndex(kBody);
    rb.setUserIndex2(1);
    rb.setWorldTransform(BodyFrame(body));
    rb.setInterpolationWorldTransform(rb.getWorldTransform());
    body.ApplySettings();
    UpdateBodyMass(body);
    bullet_->world.addRigidBody(&rb, btBroadphaseProxy::AllFilter, btBroadphaseProxy::AllFilter);
    bullet_->rayObjectsDirty = true;
    body.ApplySettings();  // adding resets gravity
    rb.setLinearVelocity(ToBt(body.velocity_));
    rb.setAngularVelocity(ToBt(body.angularVelocity_));
    body.syncedVersion_ = body.transform().version();
    bodies_.push_back(&body);
    // Colliders already in the world below it become part of it.
    for (Collider* c : body.gameObject().GetComponentsInChildren<Collider>()) {
        if (c->inWorld_ && c->GetComponentInParent<Rigidbody>() == &body) {
            Rebuild(*c);
        }
    }
}

void PhysicsWorld::DetachBody(Rigidbody& body) {
    if (!body.body_) {
        return;
    }
    body.velocity_ = ToGlm(body.body_->getLinearVelocity());
    body.angularVelocity_ = ToGlm(body.body_->getAngularVelocity());
    // Its colliders fall back to static (or to an outer body) at the next step.
    const auto members = body.colliders_;
    for (Collider* c : members) {
        Rebuild(*c);
    }
    const auto all = colliders_;
    for (Collider* c : all) {
        if (c->body_ == &body) {
            Rebuild(*c);
        }
    }
    bullet_->world.removeRigidBody(body.body_.get());
    bullet_->rayObjectsDirty = true;
    body.body_.reset();
    body.compound_.reset();
    body.layers_ = 0;
    bodies_.erase(std::remove(bodies_.begin(), bodies_.end(), &body), bodies_.end());
}

void PhysicsWorld::RebuildBody(Rigidbody& body) {
    if (!body.body_) {
        return;
    }
    btRigidBody& rb = *body.body_;
    const btVector3 v = rb.getLinearVelocity();
    const btVector3 w = rb.getAngularVelocity();
    bullet_->world.removeRigidBody(&rb);
    bullet_->rayObjectsDirty = true;
    rb.setWorldTransform(BodyFrame(body));
    rb.setInterpolationWorldTransform(rb.getWorldTransform());
    const btTransform inverse = rb.getWorldTransform().inverse();
    for (int i = 0; i < body.compound_->getNumChildShapes(); ++i) {
        const auto* c =
            static_cast<const Collider*>(body.compound_->getChildShape(i)->getUserPointer());
        body.compound_->updateChildTransform(i, inverse * ColliderPose(*c), false);
    }
    body.compound_->recalculateLocalAabb();
    body.ApplySettings();
    UpdateBodyMass(body);
    bullet_->world.addRigidBody(&rb, btBroadphaseProxy::AllFilter, btBroadphaseProxy::AllFilter);
    bullet_->rayObjectsDirty = true;
    body.ApplySettings();
    if (!body.isKinematic_) {
        rb.setLinearVelocity(v);
        rb.setAngularVelocity(w);
    }
    body.syncedVersion_ = body.transform().version();
}

void PhysicsWorld::UpdateBodyMass(Rigidbody& body) {
    btRigidBody& rb = *body.body_;
    if (body.isKinematic_) {
        rb.setMassProps(0.0f, btVector3(0, 0, 0));
    } else {
        const float mass = std::max(body.mass_, 1e-4f);
        btVector3 inertia(mass, mass, mass);
        if (body.compound_->getNumChildShapes() > 0) {
            body.compound_->calculateLocalInertia(mass, inertia);
        }
        rb.setMassProps(mass, inertia);
    }
    rb.updateInertiaTensor();
}

void PhysicsWorld::RefreshBodyLayers(Rigidbody& body) {
    uint32_t layers = 0;
    for (const Collider* c : body.colliders_) {
        layers |= 1u << c->layer_;
    }
    body.layers_ = layers;
    bullet_->rayObjectsDirty = true;
    MarkEnclosedParts(body);  // parts only stand in for each other on one layer
}

void PhysicsWorld::MarkEnclosedParts(Rigidbody& body) {
    btCompoundShape& compound = *body.compound_;
    const int count = compound.getNumChildShapes();
    // Faces and corners of the boxes and hulls, in the body's frame.
    std::vector<std::vector<btVector4>> faces(static_cast<size_t>(count));
    std::vector<std::vector<btVector3>> corners(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        btCollisionShape* shape = compound.getChildShape(i);
        shape->setUserIndex(-1);
        const btTransform& pose = compound.getChildTransform(i);
        std::vector<btVector4> local;
        std::vector<btVector3>& points = corners[static_cast<size_t>(i)];
        if (shape->getShapeType() == BOX_SHAPE_PROXYTYPE) {
            const btVector3 half =
                static_cast<const btBoxShape*>(shape)->getHalfExtentsWithMargin();
            local = convex_ray::BoxPlanes(half);
            for (int k = 0; k < 8; ++k) {
                points.push_back(pose * btVector3(k & 1 ? half.x() : -half.x(),
                                                  k & 2 ? half.y() : -half.y(),
                                                  k & 4 ? half.z() : -half.z()));
            }
        } else if (auto found = bullet_->hullPlanes.find(shape);
                   shape->getShapeType() == CONVEX_HULL_SHAPE_PROXYTYPE &&
                   found != bullet_->hullPlanes.end()) {
            local = found->second;
            const auto* hull = static_cast<const btConvexHullShape*>(shape);
            const btScalar margin = hull->getMargin();
            for (int k = 0; k < hull->getNumPoints(); ++k) {
                // The hull's surface stands its margin out from its points.
                const btVector3 p = hull->getScaledPoint(k);
                for (int m = 0; m < 8; ++m) {
                    points.push_back(
                        pose * (p + btVector3(m & 1 ? margin : -margin, m & 2 ? margin : -margin,
                                              m & 4 ? margin : -margin)));
                }
            }
        }
        for (const btVector4& plane : local) {
            const btVector3 n = pose.getBasis() * btVector3(plane.x(), plane.y(), plane.z());
            faces[static_cast<size_t>(i)].emplace_back(n.x(), n.y(), n.z(),
                                                       plane.w() - n.dot(pose.getOrigin()));
        }
    }
    auto same = [](const btCollisionShape* a, const btCollisionShape* b) {
        const auto* ca = static_cast<const Collider*>(a->getUserPointer());
        const auto* cb = static_cast<const Collider*>(b->getUserPointer());
        return ca != nullptr && cb != nullptr && ca->layer_ == cb->layer_ &&
               ca->sharedMaterial() == cb->sharedMaterial();
    };
    for (int i = 0; i < count; ++i) {
        btCollisionShape* inner = compound.getChildShape(i);
        for (int j = 0; j < count && inner->getUserIndex() != kEnclosed; ++j) {
            const btCollisionShape* outer = compound.getChildShape(j);
            if (j != i && outer->getUserIndex() != kEnclosed && same(inner, outer) &&
                convex_ray::Within(faces[static_cast<size_t>(j)],
                                   corners[static_cast<size_t>(i)])) {
                inner->setUserIndex(kEnclosed);
            }
        }
    }
}

// ---- the step ----

void PhysicsWorld::SyncTransforms() {
    SyncIn();
}

void PhysicsWorld::SyncIn() {
    AttachPending();
    std::vector<Collider*> rebuild;
    for (Collider* c : colliders_) {
        const int layer = c->gameObject().layer();
        if (layer != c->layer_) {
            c->layer_ = layer;
            bullet_->rayObjectsDirty = true;
            if (c->object_) {
                ResetPairs(c->object_.get());
            } else {
                RefreshBodyLayers(*c->body_);
                ResetPairs(c->body_->body_.get());
            }
        }
        const uint64_t version = c->transform().version();
        if (version == c->syncedVersion_ || !c->object_) {
            continue;
        }
        c->syncedVersion_ = version;
        if (!SameScale(AbsScale(c->transform()), c->shapeScale_)) {
            rebuild.push_back(c);
            continue;
        }
        c->object_->setWorldTransform(ColliderPose(*c));
        bullet_->world.updateSingleAabb(c->object_.get());
        if (c->object_->getUserIndex3() == kOnGrid) {
            bullet_->gridDirty = true;
        }
    }
    for (Rigidbody* body : bodies_) {
        btRigidBody& rb = *body->body_;
        bool childMoved = false;
        for (Collider* c : body->colliders_) {
            const uint64_t version = c->transform().version();
            if (version != c->syncedVersion_) {
                c->syncedVersion_ = version;
                childMoved = true;
            }
        }
        const uint64_t version = body->transform().version();
        if (version == body->syncedVersion_ && !childMoved) {
            continue;
        }
        body->syncedVersion_ = version;
        rb.setWorldTransform(BodyFrame(*body));
        if (!body->isKinematic_) {
            rb.setInterpolationWorldTransform(rb.getWorldTransform());
            rb.activate(true);
        }
        if (childMoved) {
            const btTransform inverse = rb.getWorldTransform().inverse();
            for (int i = 0; i < body->compound_->getNumChildShapes(); ++i) {
                const auto* c = static_cast<const Collider*>(
                    body->compound_->getChildShape(i)->getUserPointer());
                body->compound_->updateChildTransform(i, inverse * ColliderPose(*c), false);
            }
            body->compound_->recalculateLocalAabb();
            MarkEnclosedParts(*body);
        }
        bullet_->world.updateSingleAabb(&rb);
    }
    for (Collider* c : rebuild) {
        Rebuild(*c);
    }
    AttachPending();
}

void PhysicsWorld::SyncOut() {
    for (Rigidbody* body : bodies_) {
        const btRigidBody& rb = *body->body_;
        if (body->isKinematic_ || !rb.isActive()) {
            continue;
        }
        Transform& t = body->transform();
        const btTransform& frame = rb.getWorldTransform();
        const glm::quat rotation = ToGlm(frame.getRotation());
        const glm::vec3 offset = rotation * (body->centerOfMass_ * t.lossyScale());
        t.SetPositionAndRotation(ToGlm(frame.getOrigin()) - offset, rotation);
        body->syncedVersion_ = t.version();
        for (Collider* c : body->colliders_) {
            c->syncedVersion_ = c->transform().version();
        }
    }
}

void PhysicsWorld::FixedStep(float stepSeconds) {
    SyncIn();
    for (Rigidbody* body : bodies_) {
        body->preStepVelocity_ = ToGlm(body->body_->getLinearVelocity());
    }
    bullet_->world.stepSimulation(stepSeconds, 0, stepSeconds);
    ++stepCount_;
    SyncOut();
    CollectContacts();
}

void PhysicsWorld::CollectContacts() {
    std::map<PairKey, PairRecord> now;
    btDispatcher& dispatcher = bullet_->dispatcher;
    const int manifolds = dispatcher.getNumManifolds();
    for (int i = 0; i < manifolds; ++i) {
        const btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
        for (int p = 0; p < m->getNumContacts(); ++p) {
            const btManifoldPoint& point = m->getContactPoint(p);
            if (point.getDistance() > kTouchDistance) {
                continue;
            }
            Collider* a = ColliderOf(m->getBody0(), point.m_index0);
            Collider* b = ColliderOf(m->getBody1(), point.m_index1);
            if (a == nullptr || b == nullptr || a == b) {
                continue;
            }
            glm::vec3 normal = ToGlm(point.m_normalWorldOnB);  // from b towards a
            if (a->id_ > b->id_) {
                std::swap(a, b);
                normal = -normal;
            }
            auto [it, added] = now.try_emplace(PairKey{a->id_, b->id_});
            PairRecord& record = it->second;
            if (added) {
                record.a = std::static_pointer_cast<Collider>(a->shared_from_this());
                record.b = std::static_pointer_cast<Collider>(b->shared_from_this());
                record.objectA = a->gameObject().shared_from_this();
                record.objectB = b->gameObject().shared_from_this();
                record.trigger = a->isTrigger() || b->isTrigger();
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
    for (auto& [key, record] : touching_) {
        if (now.find(key) == now.end()) {
            record.contacts.clear();
            events_.push_back({Phase::Exit, std::move(record)});
        }
    }
    for (const auto& [key, record] : now) {
        const bool was = touching_.find(key) != touching_.end();
        events_.push_back({was ? Phase::Stay : Phase::Enter, record});
    }
    touching_ = std::move(now);
}

glm::vec3 PhysicsWorld::MetVelocity(const Collider& collider) {
    const Rigidbody* body = collider.attachedRigidbody();
    return body != nullptr ? body->preStepVelocity_ : glm::vec3(0.0f);
}

void PhysicsWorld::QueueExits(const Collider& collider) {
    for (auto it = touching_.begin(); it != touching_.end();) {
        if (it->second.a.get() == &collider || it->second.b.get() == &collider) {
            it->second.contacts.clear();
            events_.push_back({Phase::Exit, std::move(it->second)});
            it = touching_.erase(it);
        } else {
            ++it;
        }
    }
}

namespace {

// A mesh face hit from behind reports its normal away from the ray; turn it to face it.
glm::vec3 FacingNormal(glm::vec3 normal, glm::vec3 rayDirection) {
    return glm::dot(normal, rayDirection) > 0.0f ? -normal : normal;
}

// The objects whose components hear about a collider's contacts: its own and its body's.
std::vector<std::shared_ptr<Component>> Receivers(const Collider& self) {
    auto receivers = self.gameObject().components();
    const Rigidbody* body = self.attachedRigidbody();
    if (body != nullptr && &body->gameObject() != &self.gameObject()) {
        const auto& more = body->gameObject().components();
        receivers.insert(receivers.end(), more.begin(), more.end());
    }
    return receivers;
}

}  // namespace

void PhysicsWorld::AfterFixedUpdate() {
    // Callbacks may start or end contacts; those go out with the next delivery.
    const auto events = std::move(events_);
    events_.clear();
    for (const Event& event : events) {
        const PairRecord& pair = event.pair;
        for (int side = 0; side < 2; ++side) {
            Collider& self = side == 0 ? *pair.a : *pair.b;
            Collider& other = side == 0 ? *pair.b : *pair.a;
            if (!self.gameObject().activeInHierarchy()) {
                continue;
            }
            Collision collision;
            if (!pair.trigger) {
                collision.collider = &other;
                collision.rigidbody = other.attachedRigidbody();
                collision.gameObject = &other.gameObject();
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

// ---- queries ----

void PhysicsWorld::RefreshGrid() {
    Bullet& b = *bullet_;
    b.gridDirty = false;
    b.grid.Clear();
    b.gridColliders.clear();
    b.gridObjects.clear();
    std::vector<glm::vec3> corners;
    for (const Collider* c : colliders_) {
        if (!c->object_ || c->object_->getUserIndex3() != kOnGrid) {
            continue;
        }
        corners = static_cast<const MeshCollider*>(c)->ShapeCorners(c->shapeScale_);
        const btTransform& pose = c->object_->getWorldTransform();
        for (glm::vec3& corner : corners) {
            corner = ToGlm(pose * ToBt(corner));
        }
        b.grid.AddMesh(corners);
        b.gridColliders.push_back(c);
        b.gridObjects.push_back(c->object_.get());
    }
    b.grid.Build();
}

void PhysicsWorld::RefreshRayObjects() {
    Bullet& b = *bullet_;
    b.rayObjectsDirty = false;
    b.rayObjects.clear();
    const btCollisionObjectArray& all = b.world.getCollisionObjectArray();
    for (int i = 0; i < all.size(); ++i) {
        btCollisionObject* object = all[i];
        if (object->getUserIndex3() == kOnGrid) {
            continue;
        }
        if (object->getUserIndex() == kStandalone) {
            const auto* c = static_cast<const Collider*>(object->getUserPointer());
            b.rayObjects.push_back({object, 1u << c->layer_, c->isTrigger()});
        } else if (object->getUserIndex() == kBody) {
            const auto* body = static_cast<const Rigidbody*>(object->getUserPointer());
            b.rayObjects.push_back({object, body->layers_, false});
        } else {
            b.rayObjects.push_back({object, 0xFFFFFFFFu, false});
        }
    }
}

void PhysicsWorld::CastRay(glm::vec3 from, glm::vec3 to, QueryCallback& callback) {
    if (bullet_->gridDirty) {
        RefreshGrid();
    }
    if (bullet_->rayObjectsDirty) {
        RefreshRayObjects();
    }
    bullet_->RayTest(ToBt(from), ToBt(to), callback);
}

bool PhysicsWorld::Raycast(glm::vec3 origin, glm::vec3 direction, float maxDistance,
                           uint32_t layerMask, QueryTriggerInteraction triggers, RaycastHit* hit) {
    SyncIn();
    const float length = glm::length(direction);
    const float distance = std::min(maxDistance, Physics::kMaxRayDistance);
    if (!(length > 1e-9f) || !(distance > 0.0f)) {
        return false;
    }
    const glm::vec3 dir = direction / length;
    const bool hitTriggers =
        triggers == QueryTriggerInteraction::Collide ||
        (triggers == QueryTriggerInteraction::UseGlobal && queriesHitTriggers_);
    QueryCallback callback(layerMask, hitTriggers, nullptr, false);
    CastRay(origin, origin + dir * distance, callback);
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

std::vector<RaycastHit> PhysicsWorld::RaycastAll(glm::vec3 origin, glm::vec3 direction,
                                                 float maxDistance, uint32_t layerMask,
                                                 QueryTriggerInteraction triggers) {
    SyncIn();
    std::vector<RaycastHit> hits;
    const float length = glm::length(direction);
    const float distance = std::min(maxDistance, Physics::kMaxRayDistance);
    if (!(length > 1e-9f) || !(distance > 0.0f)) {
        return hits;
    }
    const glm::vec3 dir = direction / length;
    const bool hitTriggers =
        triggers == QueryTriggerInteraction::Collide ||
        (triggers == QueryTriggerInteraction::UseGlobal && queriesHitTriggers_);
    QueryCallback callback(layerMask, hitTriggers, nullptr, true);
    CastRay(origin, origin + dir * distance, callback);
    auto& results = callback.results;
    std::sort(results.begin(), results.end(), [](const auto& x, const auto& y) {
        return x.fraction != y.fraction ? x.fraction < y.fraction
                                        : x.collider->id_ < y.collider->id_;
    });
    for (const auto& r : results) {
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

bool PhysicsWorld::RaycastSolid(glm::vec3 from, glm::vec3 to, uint32_t layerMask,
                                const Rigidbody* skip, RaycastHit* hit) {
    QueryCallback callback(layerMask, false, skip, false);
    CastRay(from, to, callback);
    if (!callback.hasClosest) {
        return false;
    }
    const auto& r = callback.closest;
    const float distance = glm::length(to - from);
    hit->distance = r.fraction * distance;
    hit->point = glm::mix(from, to, r.fraction);
    hit->normal = FacingNormal(r.normal, to - from);
    hit->collider = r.collider;
    hit->rigidbody = r.collider->attachedRigidbody();
    hit->triangleIndex = r.triangle;
    return true;
}

}  // namespace engine
