/*
 * Pins its own local z on waking, keeping x and y, and deactivates the parent object when any
 * collider enters.
 */
#include "race/FindingBack.h"

#include "engine/core/GameObject.h"

namespace race {

void FindingBack::Awake() {
    glm::vec3 local = transform().localPosition();
    local.z = kDepth;
    transform().SetLocalPosition(local);
}

void FindingBack::OnTriggerEnter(engine::Collider& /*other*/) {
    if (engine::Transform* finding = transform().parent()) {
        finding->gameObject().SetActive(false);
    }
}

}  // namespace race
