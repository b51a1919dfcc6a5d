#include "vehicle/CarNameDisplay.h"

#include <glm/gtc/quaternion.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/MathUtil.h"
#include "engine/render/Camera.h"
#include "engine/render/TextMesh.h"
#include "foundation/ComponentScheduler.h"
#include "foundation/CreationHelper.h"
#include "setup/Global.h"

namespace vehicle {

namespace {
float DistanceFactorForRace() {
    const auto& race = setup::Global::raceData;
    const bool desert =
        race && race->trackInfo && race->trackInfo->track == setup::TrackInfo::Track::Desert;
    return desert ? CarNameDisplay::kDesertDistanceFactor : CarNameDisplay::kDistanceFactor;
}
}  // namespace

CarNameDisplay* CarNameDisplay::Create() {
    return CreationHelper::SpawnLocal<CarNameDisplay>(kTemplatePath, nullptr, glm::vec3(0.0f));
}

CarNameDisplay::CarNameDisplay() {
    RegisterAction("Enable", [this] { Enable(); });
}

void CarNameDisplay::Init(const std::string& /*name*/, engine::Transform* followed) {
    // The plate marks the opponent; the standings carry the name.
    tf = &transform();
    if (display != nullptr) {
        display->SetText("");
    }
    followedTransform = followed;
    if (engine::Camera* cam = engine::Camera::main()) {
        camTransform = &cam->transform();
    }
    initialScale = tf->localScale();
    ComponentScheduler::Reschedule(*this, CS_TASK(CarNameDisplay::Enable), 1.0f);
    initialized = true;
    SetEnabled(false);
}

void CarNameDisplay::Enable() {
    if (!initialized) {
        return;
    }
    if (underlay != nullptr && display != nullptr) {
        const engine::Bounds textBounds = display->bounds();
        const glm::vec3 scale = underlay->localScale();
        underlay->SetLocalScale(
            {glm::distance(textBounds.min(), textBounds.max()) + 0.2f, scale.y, scale.z});
    }
    if (followedTransform != nullptr) {
        tf->SetPosition(followedTransform->position() + glm::vec3(0.0f, yFollowOffset, 0.0f));
    }
    if (camTransform != nullptr) {
        initialDistance = glm::distance(camTransform->position(), tf->position());
    }
    SetEnabled(true);
}

void CarNameDisplay::LateUpdate() {
    if (followedTransform == nullptr || camTransform == nullptr) {
        return;
    }
    const glm::vec3 position = followedTransform->position() + glm::vec3(0.0f, yFollowOffset, 0.0f);
    tf->SetPosition(position);
    const glm::quat camRotation = camTransform->rotation();
    tf->LookAt(position + camRotation * glm::vec3(0, 0, 1), camRotation * glm::vec3(0, 1, 0));
    const float distance = glm::distance(camTransform->position(), position);
    // A plate enabled right at the camera has no distance to grow from: keep the smallest size.
    const float ratio = initialDistance > 0.0f ? distance / initialDistance : 0.0f;
    const float factor =
        engine::math::Clamp(ratio * DistanceFactorForRace(), kMinScaleFactor, kMaxScaleFactor);
    tf->SetLocalScale(initialScale * factor);
}

}  // namespace vehicle
