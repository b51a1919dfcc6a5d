/*
 * Keeps a Bullet world in step with the engine's transforms, colliders and bodies, and answers ray
 * queries against it. Colliders are queued and enter at a later sync, as an object of their own or
 * as a child of their body's compound shape, while bodies enter at once. A fixed step runs SyncIn,
 * the simulation, SyncOut and the gathering of contacts in that order, and AfterFixedUpdate
 * delivers the contacts. Stored transform versions tell poses changed by the game from those
 * SyncOut wrote. Bullet holds raw pointers, so objects leave its world before they are freed.
 */
#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>

#include <btBulletDynamicsCommon.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/BulletTags.h"
#include "engine/physics/BulletWorld.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ContactTracker.h"
#include "engine/physics/ConvexRay.h"
#include "engine/physics/LayerMatrix.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/PhysicMaterial.h"
#include "engine/physics/RayCaster.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

using bt::ToBt;
using bt::ToGlm;

namespace {

// The pose Bullet uses for a collider: its object's pose moved by the scaled centre.
btTransform ColliderPose(const Collider& collider) {
    const Transform& t = collider.transform();
    return ToBt(t.TransformPoint(collider.center()), t.rotation());
}

// Bullet takes a body's origin to be its centre of mass, so the frame sits there and not at the
// object's position. SyncOut undoes this shift.
btTransform BodyFrame(const Rigidbody& body) {
    const Transform& t = body.transform();
    return ToBt(t.TransformPoint(body.centerOfMass()), t.rotation());
}

// A mirrored axis counts by its size: a scale of (-2, 1, 1) gives (2, 1, 1), so shapes are built
// with no negative scale.
glm::vec3 AbsScale(const Transform& t) {
    return glm::abs(t.lossyScale());
}

// The small tolerance keeps rounding in a composed scale from forcing a new shape: 1.0 and
// 1.0000005 count as the same, 1.0 and 1.001 do not.
bool SameScale(glm::vec3 a, glm::vec3 b) {
    return glm::all(glm::lessThanEqual(glm::abs(a - b), glm::vec3(1e-6f)));
}

// Bullet has one friction value per object, and the dynamic one fills it. Colliders without a
// material share one default with friction 0.6 and no bounce.
void ApplyMaterial(btCollisionObject& object, const Collider& collider) {
    static const PhysicMaterial kDefault;
    const PhysicMaterial& m = collider.sharedMaterial() ? *collider.sharedMaterial() : kDefault;
    object.setFriction(m.dynamicFriction);
    object.setRestitution(m.bounciness);
}

}  // namespace

// Each part is built from earlier ones, and C++ initialises members in the order they are
// declared. So layers_ has to be declared before bullet_, and bullet_ before rays_.
PhysicsWorld::PhysicsWorld()
    : layers_(std::make_unique<LayerMatrix>()),
      bullet_(std::make_unique<BulletWorld>(*layers_)),
      rays_(std::make_unique<RayCaster>(*bullet_, colliders_)),
      contacts_(std::make_unique<ContactTracker>()) {
    bullet_->world.setGravity(ToBt(gravity_));
}

PhysicsWorld::~PhysicsWorld() {
    contacts_->Clear();
    // A later engine could be created at the same address and pass the check in Instance(), so the
    // cached pointers must not outlive the world.
    if (instance_ == this) {
        instance_ = nullptr;
        instanceEngine_ = nullptr;
    }
}

PhysicsWorld& PhysicsWorld::Instance() {
    Engine& engine = Engine::Get();
    // The engine's address is part of the cache, so switching to another engine leads to a new
    // lookup instead of the wrong world.
    if (instance_ != nullptr && instanceEngine_ == &engine) {
        return *instance_;
    }
    PhysicsWorld* world = engine.GetSystem<PhysicsWorld>();
    if (world == nullptr) {
        world = engine.AddSystem(std::make_unique<PhysicsWorld>());
    }
    instance_ = world;
    instanceEngine_ = &engine;
    return *world;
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
    if (!layers_->SetIgnore(layer1, layer2, ignore)) {
        LogWarning("IgnoreLayerCollision: layer out of range");
        return;
    }
    // Contacts already made between those layers are dropped.
    for (Collider* c : colliders_) {
        if (c->layer_ == layer1 || c->layer_ == layer2) {
            // A collider in the world without an object of its own is part of a body, so the
            // body's pairs are reset in its place.
            ResetPairs(c->object_ ? c->object_.get()
                                  : static_cast<btCollisionObject*>(c->body_->bulletBody()));
        }
    }
}

bool PhysicsWorld::GetIgnoreLayerCollision(int layer1, int layer2) const {
    return !LayersCollide(layer1, layer2);
}

uint32_t PhysicsWorld::CollisionMask(int layer) const {
    return layers_->Mask(layer);
}

bool PhysicsWorld::LayersCollide(int layer1, int layer2) const {
    return layers_->Collide(layer1, layer2);
}

// Drops the cached contact data of the object's pairs, so the next step works them out afresh
// under the current layers and shapes. An object that is not in the world has no broadphase handle
// and is passed over.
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
    // The flag keeps a collider from being queued twice. One already in the world has to be
    // detached first, as Rebuild does.
    if (collider.queued_ || collider.inWorld_) {
        return;
    }
    collider.queued_ = true;
    pending_.push_back(&collider);
}

void PhysicsWorld::AttachPending() {
    while (!pending_.empty()) {
        // The batch is moved out so that anything queued during the loop lands in an empty
        // pending_ and is taken in the next round, without disturbing this iteration.
        auto batch = std::move(pending_);
        pending_.clear();
        for (Collider* c : batch) {
            c->queued_ = false;
            // The collider may have been disabled or marked for destruction since it was queued,
            // so its state is checked again here.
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
    // The way back from a compound's child shape to its collider, which the body code relies on
    // when it recomputes child poses and compares parts.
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
    // Triggers stay out of the compound even below a body: contact response is switched off per
    // object, and a compound belongs to a single object.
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
    object.setUserIndex(tag::kStandalone);
    object.setUserIndex2(c.body_ != nullptr ? 1 : 0);
    // Only a trigger gets here with a body, since AttachNow sends a body's other colliders to
    // AddToBody. It is kinematic because it moves with the body, while colliders without a body
    // are static.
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
    // A mesh below a Rigidbody that has not joined yet has no body_ but is already a hull, so
    // concave() is needed as well.
    if (mesh != nullptr && c.body_ == nullptr && mesh->concave()) {
        object.setUserIndex3(tag::kOnGrid);
        rays_->GridChanged();
    }
    bullet_->world.addCollisionObject(&object, btBroadphaseProxy::AllFilter,
                                      btBroadphaseProxy::AllFilter);
    rays_->ObjectsChanged();
}

void PhysicsWorld::AddToBody(Collider& c, Rigidbody& body) {
    // Child shapes are placed relative to the body's frame, so the collider's world pose is taken
    // into it by the inverse. A body at x = 10 with a collider at x = 12 gives a local x of 2 when
    // neither is rotated.
    const btTransform local = BodyFrame(body).inverse() * ColliderPose(c);
    // The hull has to be registered before RefreshBodyLayers runs, because MarkEnclosedParts asks
    // for its planes.
    if (c.shape_->getShapeType() == CONVEX_HULL_SHAPE_PROXYTYPE) {
        rays_->AddHull(*c.shape_);
    }
    body.compound_->addChildShape(local, c.shape_.get());
    body.colliders_.push_back(&c);
    // The body is one Bullet object with one friction and bounce, which come from the first
    // collider to join.
    if (body.colliders_.size() == 1) {
        ApplyMaterial(*body.body_, c);
    }
    // A new child changes the inertia, the layers, the cached contacts and the bounding box, so
    // all four are renewed.
    UpdateBodyMass(body);
    RefreshBodyLayers(body);
    ResetPairs(body.body_.get());
    bullet_->world.updateSingleAabb(body.body_.get());
}

void PhysicsWorld::RemoveFromBody(Collider& c) {
    Rigidbody& body = *c.body_;
    btCompoundShape& compound = *body.compound_;
    rays_->RemoveHull(*c.shape_);
    // Bullet fills the gap with the last child, so indices change on removal; the child is found
    // by its shape pointer and the loop ends there.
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
    // Exits are queued first, while the collider still has its body and shape.
    contacts_->QueueExits(c);
    if (c.object_) {
        if (c.object_->getUserIndex3() == tag::kOnGrid) {
            rays_->GridChanged();
        }
        // The object leaves Bullet's world before it is freed, and the shape it points to is
        // released last, at the end of this method.
        bullet_->world.removeCollisionObject(c.object_.get());
        c.object_.reset();
        rays_->ObjectsChanged();
    } else if (c.body_ != nullptr) {
        RemoveFromBody(c);
    }
    colliders_.erase(std::remove(colliders_.begin(), colliders_.end(), &c), colliders_.end());
    c.body_ = nullptr;
    c.inWorld_ = false;
    c.shape_.reset();
}

// Takes the collider out at once but only queues its return, so it is missing from the world until
// the next AttachPending. It then gets a new shape, a new id and a fresh choice of body.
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
    // The body starts with an empty compound; its colliders become children later, through
    // AddToBody.
    body.compound_ = std::make_unique<btCompoundShape>(true, 0);
    btRigidBody::btRigidBodyConstructionInfo info(body.mass_, nullptr, body.compound_.get());
    body.body_ = std::make_unique<btRigidBody>(info);
    btRigidBody& rb = *body.body_;
    rb.setUserPointer(&body);
    rb.setUserIndex(tag::kBody);
    rb.setUserIndex2(1);
    rb.setWorldTransform(BodyFrame(body));
    rb.setInterpolationWorldTransform(rb.getWorldTransform());
    body.ApplySettings();
    UpdateBodyMass(body);
    bullet_->world.addRigidBody(&rb, btBroadphaseProxy::AllFilter, btBroadphaseProxy::AllFilter);
    rays_->ObjectsChanged();
    body.ApplySettings();  // adding resets gravity
    rb.setLinearVelocity(ToBt(body.velocity_));
    rb.setAngularVelocity(ToBt(body.angularVelocity_));
    body.syncedVersion_ = body.transform().version();
    bodies_.push_back(&body);
    // Colliders already in the world below it become part of it.
    for (Collider* c : body.gameObject().GetComponentsInChildren<Collider>()) {
        // With nested bodies a collider belongs to the nearest one above it, so those that answer
        // to another body are left alone. Colliders still waiting in the queue choose their body
        // when they attach.
        if (c->inWorld_ && c->GetComponentInParent<Rigidbody>() == &body) {
            Rebuild(*c);
        }
    }
}

void PhysicsWorld::DetachBody(Rigidbody& body) {
    if (!body.body_) {
        return;
    }
    // Saved so that AttachBody can give the velocities back if the body joins again.
    body.velocity_ = ToGlm(body.body_->getLinearVelocity());
    body.angularVelocity_ = ToGlm(body.body_->getAngularVelocity());
    // Its colliders fall back to static (or to an outer body) at the next step.
    const auto members = body.colliders_;
    for (Collider* c : members) {
        Rebuild(*c);
    }
    // Triggers of the body stand alone and are not among its members, so they are found by body_.
    // Both lists are copied because Rebuild erases from the originals. This has to happen before
    // the body is freed, as RemoveFromBody still uses it.
    const auto all = colliders_;
    for (Collider* c : all) {
        if (c->body_ == &body) {
            Rebuild(*c);
        }
    }
    bullet_->world.removeRigidBody(body.body_.get());
    rays_->ObjectsChanged();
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
    // Bullet sorts a body by its flags and mass when it is added, so it is taken out while those
    // change and added again afterwards.
    bullet_->world.removeRigidBody(&rb);
    rays_->ObjectsChanged();
    rb.setWorldTransform(BodyFrame(body));
    rb.setInterpolationWorldTransform(rb.getWorldTransform());
    // The centre of mass may have moved the frame, so each child gets a new local pose that leaves
    // it where it was in the world.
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
    rays_->ObjectsChanged();
    body.ApplySettings();
    // Only a simulated body gets its old velocity back; a kinematic one takes its motion from its
    // transform.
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
        // Bullet reads a mass of 0 as immovable, so a body that should move gets at least 0.0001.
        // Without children there is no shape to derive inertia from, and the mass itself serves on
        // each axis.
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
        // One bit per layer: colliders on layers 0 and 3 give 1 | 8 = 9. The set is rebuilt from
        // scratch because a collider that left may have shared its layer with one that stays.
        layers |= 1u << c->layer_;
    }
    body.layers_ = layers;
    rays_->ObjectsChanged();
    MarkEnclosedParts(body);  // parts only stand in for each other on one layer
}

// Tags child shapes that lie wholly inside another child with the same layer and material. Every
// corner of the inner part is tested against the face planes of the outer one, all in the body's
// frame. It must run again when children are added, removed or moved, or when their layers change.
void PhysicsWorld::MarkEnclosedParts(Rigidbody& body) {
    btCompoundShape& compound = *body.compound_;
    const int count = compound.getNumChildShapes();
    // Faces and corners of the boxes and hulls, in the body's frame.
    std::vector<std::vector<btVector4>> faces(static_cast<size_t>(count));
    std::vector<std::vector<btVector3>> corners(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        btCollisionShape* shape = compound.getChildShape(i);
        // Clears the mark of an earlier run, since the part that enclosed this one may be gone or
        // may have moved.
        shape->setUserIndex(-1);
        const btTransform& pose = compound.getChildTransform(i);
        std::vector<btVector4> local;
        std::vector<btVector3>& points = corners[static_cast<size_t>(i)];
        if (shape->getShapeType() == BOX_SHAPE_PROXYTYPE) {
            const btVector3 half =
                static_cast<const btBoxShape*>(shape)->getHalfExtentsWithMargin();
            local = convex_ray::BoxPlanes(half);
            // The three bits of k pick the signs: k = 5 sets bits 0 and 2 and gives the corner
            // (+x, -y, +z).
            for (int k = 0; k < 8; ++k) {
                points.push_back(pose * btVector3(k & 1 ? half.x() : -half.x(),
                                                  k & 2 ? half.y() : -half.y(),
                                                  k & 4 ? half.z() : -half.z()));
            }
        } else if (const auto* planes = rays_->HullPlanes(*shape);
                   shape->getShapeType() == CONVEX_HULL_SHAPE_PROXYTYPE && planes != nullptr) {
            local = *planes;
            const auto* hull = static_cast<const btConvexHullShape*>(shape);
            const btScalar margin = hull->getMargin();
            for (int k = 0; k < hull->getNumPoints(); ++k) {
                // The hull's surface stands its margin out from its points.
                const btVector3 p = hull->getScaledPoint(k);
                // A small cube around each point covers the rounded margin. It reaches a little
                // further than the real surface, so the test errs towards not enclosed.
                for (int m = 0; m < 8; ++m) {
                    points.push_back(
                        pose * (p + btVector3(m & 1 ? margin : -margin, m & 2 ? margin : -margin,
                                              m & 4 ? margin : -margin)));
                }
            }
        }
        for (const btVector4& plane : local) {
            // The normal is turned and the offset shifted by the origin: normal (1, 0, 0) with w =
            // -1 is the face x = 1, and at origin (5, 0, 0) w becomes -6, the face x = 6.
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
        if (corners[static_cast<size_t>(i)].empty()) {
            continue;  // only a box or a hull can be shown to lie inside another part
        }
        btCollisionShape* inner = compound.getChildShape(i);
        for (int j = 0; j < count && inner->getUserIndex() != tag::kEnclosed; ++j) {
            const btCollisionShape* outer = compound.getChildShape(j);
            // A part already marked cannot enclose another, or two identical boxes would mark each
            // other and both drop out. As it is, the first is marked and the second stays. In a
            // chain A in B in C, only C remains unmarked.
            if (j != i && outer->getUserIndex() != tag::kEnclosed && same(inner, outer) &&
                convex_ray::Within(faces[static_cast<size_t>(j)],
                                   corners[static_cast<size_t>(i)])) {
                inner->setUserIndex(tag::kEnclosed);
            }
        }
    }
}

// ---- the step ----

void PhysicsWorld::SyncTransforms() {
    SyncIn();
}

void PhysicsWorld::SyncIn() {
    // Rays between steps ask for a sync each; most find nothing moved since the last one.
    const uint64_t poses = Transform::LatestVersion();
    const uint64_t layers = GameObject::LayerChanges();
    if (pending_.empty() && poses == syncedPoses_ && layers == syncedLayers_) {
        return;
    }
    // The counters were read before the work starts, so a change made during the sync still
    // differs from them and is picked up by the next one.
    syncedPoses_ = poses;
    syncedLayers_ = layers;
    AttachPending();
    // Rebuilding erases from colliders_, which would break the loop over it, so these are
    // collected and handled after both loops.
    std::vector<Collider*> rebuild;
    for (Collider* c : colliders_) {
        const int layer = c->gameObject().layer();
        if (layer != c->layer_) {
            c->layer_ = layer;
            rays_->ObjectsChanged();
            if (c->object_) {
                ResetPairs(c->object_.get());
            } else {
                RefreshBodyLayers(*c->body_);
                ResetPairs(c->body_->body_.get());
            }
        }
        const uint64_t version = c->transform().version();
        // A collider inside a body keeps its old version number here, because the loop over the
        // bodies compares it to see that a child moved.
        if (version == c->syncedVersion_ || !c->object_) {
            continue;
        }
        c->syncedVersion_ = version;
        // The scale is built into the shape, so a changed scale needs a new shape, while a plain
        // move only needs a new pose and box.
        if (!SameScale(AbsScale(c->transform()), c->shapeScale_)) {
            rebuild.push_back(c);
            continue;
        }
        c->object_->setWorldTransform(ColliderPose(*c));
        bullet_->world.updateSingleAabb(c->object_.get());
        if (c->object_->getUserIndex3() == tag::kOnGrid) {
            rays_->GridChanged();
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
        // A moved dynamic body is treated as teleported: both transforms jump and it wakes up. For
        // a kinematic body the old interpolation pose stays, because Bullet derives its velocity
        // from the difference; 0.1 units in a step of 0.02 s makes 5 units per second.
        if (!body->isKinematic_) {
            rb.setInterpolationWorldTransform(rb.getWorldTransform());
            rb.activate(true);
        }
        if (childMoved) {
            // Local poses are measured from the body's new frame, so this has to follow
            // setWorldTransform.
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
    // Brings the rebuilt colliders back within the same sync, so a query right after it does not
    // miss them.
    AttachPending();
}

void PhysicsWorld::SyncOut() {
    for (Rigidbody* body : bodies_) {
        const btRigidBody& rb = *body->body_;
        // Kinematic bodies are driven by their transforms, and a sleeping body has not moved, so
        // neither is written back.
        if (body->isKinematic_ || !rb.isActive()) {
            continue;
        }
        Transform& t = body->transform();
        const btTransform& frame = rb.getWorldTransform();
        const glm::quat rotation = ToGlm(frame.getRotation());
        // The reverse of BodyFrame: with centre of mass (0, 1, 0), scale 2 and no rotation, a
        // frame at (0, 5, 0) puts the object at (0, 3, 0).
        const glm::vec3 offset = rotation * (body->centerOfMass_ * t.lossyScale());
        t.SetPositionAndRotation(ToGlm(frame.getOrigin()) - offset, rotation);
        // Recording the new versions keeps the next SyncIn from taking the simulation's own write
        // for a move by the game, which would count as a teleport. Triggers below the body are not
        // recorded, so their objects follow at that sync.
        body->syncedVersion_ = t.version();
        for (Collider* c : body->colliders_) {
            c->syncedVersion_ = c->transform().version();
        }
    }
}

void PhysicsWorld::FixedStep(float stepSeconds) {
    SyncIn();
    // Taken after SyncIn and before the solver runs, so it holds the velocity from before this
    // step's collisions.
    for (Rigidbody* body : bodies_) {
        body->preStepVelocity_ = ToGlm(body->body_->getLinearVelocity());
    }
    // With 0 substeps allowed, Bullet advances once by exactly the given time and carries no
    // remainder over to the next call.
    bullet_->world.stepSimulation(stepSeconds, 0, stepSeconds);
    ++stepCount_;
    SyncOut();
    contacts_->Collect(bullet_->dispatcher);
}

void PhysicsWorld::AfterFixedUpdate() {
    contacts_->Deliver();
}

// ---- queries ----

bool PhysicsWorld::HitsTriggers(QueryTriggerInteraction triggers) const {
    // Ignore and Collide decide for themselves; only UseGlobal looks at the world's setting.
    return triggers == QueryTriggerInteraction::Collide ||
           (triggers == QueryTriggerInteraction::UseGlobal && queriesHitTriggers_);
}

bool PhysicsWorld::Raycast(glm::vec3 origin, glm::vec3 direction, float maxDistance,
                           uint32_t layerMask, QueryTriggerInteraction triggers, RaycastHit* hit) {
    SyncIn();
    const float length = glm::length(direction);
    const float distance = std::min(maxDistance, Physics::kMaxRayDistance);
    // Written as negated comparisons so that NaN is turned away along with a zero direction and a
    // distance of 0 or less. An infinite distance was already cut to kMaxRayDistance.
    if (!(length > 1e-9f) || !(distance > 0.0f)) {
        return false;
    }
    // The direction is normalised so that distance is measured in world units, whatever length the
    // caller's vector had.
    return rays_->Nearest(origin, direction / length, distance, layerMask, HitsTriggers(triggers),
                          hit);
}

std::vector<RaycastHit> PhysicsWorld::RaycastAll(glm::vec3 origin, glm::vec3 direction,
                                                 float maxDistance, uint32_t layerMask,
                                                 QueryTriggerInteraction triggers) {
    SyncIn();
    const float length = glm::length(direction);
    const float distance = std::min(maxDistance, Physics::kMaxRayDistance);
    if (!(length > 1e-9f) || !(distance > 0.0f)) {
        return {};
    }
    return rays_->All(origin, direction / length, distance, layerMask, HitsTriggers(triggers));
}

// Takes two end points instead of a direction and a length. Unlike the other queries it does not
// sync first, so it sees the poses of the last sync or step.
bool PhysicsWorld::RaycastSolid(glm::vec3 from, glm::vec3 to, uint32_t layerMask,
                                const Rigidbody* skip, RaycastHit* hit) {
    return rays_->NearestSolid(from, to, layerMask, skip, hit);
}

}  // namespace engine
