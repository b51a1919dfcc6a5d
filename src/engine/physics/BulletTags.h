#pragma once

// What the world writes into the user fields of Bullet's objects and shapes, so its parts can
// tell a collider's own object from a body's compound. For the world's own files.

#include <BulletCollision/CollisionDispatch/btCollisionObject.h>
#include <BulletCollision/CollisionShapes/btCompoundShape.h>

#include "engine/physics/Collider.h"

namespace engine {
namespace tag {

// What a Bullet object's user pointer holds (its user index).
constexpr int kStandalone = 1;  // a Collider
constexpr int kBody = 2;        // a Rigidbody with its colliders in a compound shape
// What a Bullet object's third user index holds: rays meet it through the mesh grid.
constexpr int kOnGrid = 1;
// What a body part's shape user index holds: it lies wholly inside another part of the same
// body on the same layer and surface, so that part makes every contact and ray hit for it.
constexpr int kEnclosed = 1;

}  // namespace tag

// The collider behind an object, or behind one child of a body's compound; null if none.
inline Collider* ColliderOf(const btCollisionObject* object, int childIndex) {
    if (object->getUserIndex() == tag::kStandalone) {
        return static_cast<Collider*>(object->getUserPointer());
    }
    if (object->getUserIndex() == tag::kBody) {
        const auto* compound = static_cast<const btCompoundShape*>(object->getCollisionShape());
        if (childIndex >= 0 && childIndex < compound->getNumChildShapes()) {
            return static_cast<Collider*>(compound->getChildShape(childIndex)->getUserPointer());
        }
    }
    return nullptr;
}

}  // namespace engine
