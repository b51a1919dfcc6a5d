/*
 * Decides which collisions Bullet may work out, using one 32-bit mask per layer. AllowsPair is the
 * coarse test for whole objects, and ChildShapesCollide the finer one for child shapes of
 * compounds, reached through Bullet's global callbacks. Both read the masks that SetIgnore edits.
 */
#include "engine/physics/LayerMatrix.h"

#include <BulletCollision/CollisionDispatch/btCompoundCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCompoundCompoundCollisionAlgorithm.h>
#include <btBulletDynamicsCommon.h>

#include "engine/physics/BulletTags.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

LayerMatrix::LayerMatrix() {
    masks_.fill(0xFFFFFFFFu);
    current_ = this;
    gCompoundChildShapePairCallback = &LayerMatrix::ChildShapesCollide;
    gCompoundCompoundChildShapePairCallback = &LayerMatrix::ChildShapesCollide;
}

LayerMatrix::~LayerMatrix() {
    // Destroying an older matrix leaves the callbacks of a newer one in place.
    if (current_ == this) {
        current_ = nullptr;
        gCompoundChildShapePairCallback = nullptr;
        gCompoundCompoundChildShapePairCallback = nullptr;
    }
}

bool LayerMatrix::SetIgnore(int layer1, int layer2, bool ignore) {
    if (layer1 < 0 || layer1 >= 32 || layer2 < 0 || layer2 >= 32) {
        return false;
    }
    const auto bit1 = 1u << layer1;
    const auto bit2 = 1u << layer2;
    auto& m1 = masks_[static_cast<size_t>(layer1)];
    auto& m2 = masks_[static_cast<size_t>(layer2)];
    // Both masks change to stay symmetric: ignoring layers 3 and 5 clears bit 5 in mask 3 and bit
    // 3 in mask 5.
    m1 = ignore ? (m1 & ~bit2) : (m1 | bit2);
    m2 = ignore ? (m2 & ~bit1) : (m2 | bit1);
    return true;
}

uint32_t LayerMatrix::Mask(int layer) const {
    return layer >= 0 && layer < 32 ? masks_[static_cast<size_t>(layer)] : 0u;
}

bool LayerMatrix::Collide(int layer1, int layer2) const {
    // The & 31 keeps the shift within the mask's width; a layer1 out of range has an empty mask
    // and meets nothing.
    return (Mask(layer1) & (1u << (layer2 & 31))) != 0;
}

bool LayerMatrix::ChildShapesCollide(const btCollisionShape* a, const btCollisionShape* b) {
    if (a->getUserIndex() == tag::kEnclosed || b->getUserIndex() == tag::kEnclosed) {
        return false;
    }
    const auto* ca = static_cast<const Collider*>(a->getUserPointer());
    const auto* cb = static_cast<const Collider*>(b->getUserPointer());
    // Shapes without a collider behind them have no layer to test, so they are let through.
    if (current_ == nullptr || ca == nullptr || cb == nullptr) {
        return true;
    }
    return current_->Collide(ca->layer_, cb->layer_);
}

bool LayerMatrix::AllowsPair(const btCollisionObject* a, const btCollisionObject* b) const {
    auto layersOf = [](const btCollisionObject* o) -> uint32_t {
        if (o->getUserIndex() == tag::kStandalone) {
            return 1u << static_cast<const Collider*>(o->getUserPointer())->layer_;
        }
        if (o->getUserIndex() == tag::kBody) {
            return static_cast<const Rigidbody*>(o->getUserPointer())->layers_;
        }
        return 0xFFFFFFFFu;
    };
    const uint32_t la = layersOf(a);
    const uint32_t lb = layersOf(b);
    bool layersMeet = false;
    for (size_t i = 0; i < 32 && !layersMeet; ++i) {
        // One meeting pair of layers is enough. A body on layers 0 and 3 passes against layer 5 if
        // mask 0 or mask 3 has bit 5; parts that should not meet are sorted out child by child.
        layersMeet = ((la >> i) & 1u) != 0 && (masks_[i] & lb) != 0;
    }
    if (!layersMeet) {
        return false;
    }
    auto isTrigger = [](const btCollisionObject* o) {
        return o->getUserIndex() == tag::kStandalone &&
               static_cast<const Collider*>(o->getUserPointer())->isTrigger();
    };
    // This comes before the test for solids, which would drop a trigger against a kinematic body
    // and lose its overlap events.
    if (isTrigger(a) || isTrigger(b)) {
        return true;
    }
    // Two solids meet only if one of them is moved by the simulation.
    return !a->isStaticOrKinematicObject() || !b->isStaticOrKinematicObject();
}

}  // namespace engine
