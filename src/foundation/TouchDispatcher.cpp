/*
 * Turns a screen point into the nearest object under it by casting one ray from the camera.
 */
#include "foundation/TouchDispatcher.h"

#include "engine/physics/Collider.h"
#include "engine/physics/RaycastHit.h"

void TouchDispatcher::Start() {
    if (!cam) {
        cam = engine::Camera::main();
    }
}

bool TouchDispatcher::IsActive() const {
    return gameObject().activeSelf();
}

engine::GameObject* TouchDispatcher::HitObject(glm::vec2 screenPosition) const {
    // Checked on every call, not just in Start, so a camera that is being destroyed gives no hit
    // instead of a ray.
    const engine::Camera* camera = Live(cam);
    if (camera == nullptr) {
        return nullptr;
    }
    const engine::Ray ray = camera->ScreenPointToRay({screenPosition, 0.0f});
    engine::RaycastHit hit;
    if (!engine::Physics::Raycast(ray.origin, ray.direction, hit, static_cast<float>(distance),
                                  layerMask) ||
        hit.collider == nullptr) {
        return nullptr;
    }
    return &hit.collider->gameObject();
}
