#pragma once

#include <cstdint>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"

// What the two touch dispatchers share: the camera the touches are seen through and the
// touch ray's hit test. A touch lands on the object whose collider the ray from the camera
// through the touch point hits first, within distance on the layers of layerMask; only that
// nearest hit counts, so a collider in front (the touch lock) hides whatever lies behind it.
class TouchDispatcher : public engine::Component {
public:
    // Left empty, the scene's main camera is taken when the dispatcher starts.
    engine::Ref<engine::Camera> cam;
    // The layers touch rays can hit, one bit per layer.
    uint32_t layerMask = engine::Physics::kAllLayers;
    // Length of the touch ray in world units.
    int distance = 100;

    void Start() override;
    // Whether the dispatcher's object is active.
    bool IsActive() const;

protected:
    // The object the touch ray through a screen point hits first; null when it hits nothing
    // or there is no camera.
    engine::GameObject* HitObject(glm::vec2 screenPosition) const;
    // A referenced target that is still there to receive touches.
    template <class T>
    static T* Live(const engine::Ref<T>& target) {
        T* t = target.get();
        return t != nullptr && !t->isBeingDestroyed() ? t : nullptr;
    }
};
