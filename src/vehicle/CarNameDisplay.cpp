/*
 * Keeps a name plate above a followed transform, turned and scaled for the main camera. Init
 * stores the text, the target and the camera, then switches the component off and schedules
 * Enable, which fits the plate to the text and switches it on. From then on LateUpdate places,
 * turns and scales the plate and decides through Show whether its pictures are drawn.
 */
#include "vehicle/CarNameDisplay.h"

#include <algorithm>
#include <cmath>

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
bool DesertRace() {
    const auto& race = setup::Global::raceData;
    return race && race->trackInfo && race->trackInfo->track == setup::TrackInfo::Track::Desert;
}
}  // namespace

CarNameDisplay* CarNameDisplay::Create() {
    return CreationHelper::SpawnLocal<CarNameDisplay>(kTemplatePath, nullptr, glm::vec3(0.0f));
}

float CarNameDisplay::ScaleFactor(float distanceMetres, bool desert) {
    // Written as a negated test so that a NaN distance also ends here, along with zero and
    // negative ones.
    if (!(distanceMetres > 0.0f)) {
        return kMinScaleFactor;
    }
    const float exponent = desert ? kDesertDistanceExponent : kDistanceExponent;
    // At 100 m the factor is 10^0.8, about 6.3, or 10^0.9, about 7.9, in the desert. Anything
    // nearer than 10 m is held at 1. At the hide distance of 250 m it is about 13 or 18, so the
    // upper limit is not reached while a plate is drawn.
    return engine::math::Clamp(std::pow(distanceMetres / kReferenceMetres, exponent),
                               kMinScaleFactor, kMaxScaleFactor);
}

CarNameDisplay::CarNameDisplay() {
    RegisterAction("Enable", [this] { Enable(); });
}

void CarNameDisplay::Init(const std::string& name, engine::Transform* followed) {
    tf = &transform();
    if (display != nullptr) {
        display->SetText(name);
    }
    followedTransform = followed;
    if (engine::Camera* cam = engine::Camera::main()) {
        camTransform = &cam->transform();
        camera_ = cam;
    }
    desert_ = DesertRace();
    // Later frames multiply this scale, so it has to be read before LateUpdate first changes it.
    initialScale = tf->localScale();
    pictures_.clear();
    if (display != nullptr) {
        pictures_.push_back(&display->gameObject());
    }
    if (underlay != nullptr) {
        pictures_.push_back(&underlay->gameObject());
    }
    ComponentScheduler::Reschedule(*this, CS_TASK(CarNameDisplay::Enable), 1.0f);
    initialized = true;
    SetEnabled(false);
}

void CarNameDisplay::Enable() {
    // Before Init there is no tf to place, so an early call does nothing.
    if (!initialized) {
        return;
    }
    if (underlay != nullptr && display != nullptr) {
        // The plate fits the name with a margin all round.
        const engine::TextMesh::Layout layout = display->LayOut();
        const glm::vec2 size = layout.max - layout.min;
        const glm::vec3 scale = underlay->localScale();
        // The underlay is one unit wide and high, so its scale is its size: a 1.2 x 0.3 text gives
        // 1.36 x 0.46. Depth stays as it was.
        underlay->SetLocalScale({size.x + 2.0f * kPadding, size.y + 2.0f * kPadding, scale.z});
    }
    if (followedTransform != nullptr) {
        tf->SetPosition(followedTransform->position() + glm::vec3(0.0f, yFollowOffset, 0.0f));
    }
    if (camTransform != nullptr) {
        initialDistance = glm::distance(camTransform->position(), tf->position());
    }
    SetEnabled(true);
}

void CarNameDisplay::Show(bool shown) {
    // The pictures are touched only when the state changes; the component itself stays enabled, so
    // a later frame can bring them back.
    if (shown == shown_) {
        return;
    }
    shown_ = shown;
    for (engine::GameObject* picture : pictures_) {
        picture->SetActive(shown);
    }
}

bool CarNameDisplay::OverKeepOut(const engine::Camera& camera) const {
    if (keepOutZones.empty() || underlay == nullptr) {
        return false;
    }
    // The plate's box on screen from its four corners.
    glm::vec2 low(1e9f);
    // The bounds start inside out, so the first corner replaces both.
    glm::vec2 high(-1e9f);
    for (const glm::vec2 corner : {glm::vec2(-0.5f, -0.5f), glm::vec2(0.5f, -0.5f),
                                   glm::vec2(-0.5f, 0.5f), glm::vec2(0.5f, 0.5f)}) {
        const glm::vec3 world =
            underlay->localToWorldMatrix() * glm::vec4(corner.x, corner.y, 0.0f, 1.0f);
        const glm::vec3 view = camera.WorldToViewportPoint(world);
        low = glm::min(low, glm::vec2(view));
        high = glm::max(high, glm::vec2(view));
    }
    // The comparisons are strict: a plate that merely touches the edge of a zone is still drawn.
    return std::any_of(keepOutZones.begin(), keepOutZones.end(), [&](const engine::Rect& r) {
        return low.x < r.x + r.width && high.x > r.x && low.y < r.y + r.height && high.y > r.y;
    });
}

void CarNameDisplay::LateUpdate() {
    if (followedTransform == nullptr || camTransform == nullptr) {
        return;
    }
    const glm::vec3 position = followedTransform->position() + glm::vec3(0.0f, yFollowOffset, 0.0f);
    tf->SetPosition(position);
    const glm::quat camRotation = camTransform->rotation();
    // The target is one unit along the camera's forward direction from the plate, not the camera
    // itself, so plates stay parallel to the screen and roll with the camera.
    tf->LookAt(position + camRotation * glm::vec3(0, 0, 1), camRotation * glm::vec3(0, 1, 0));
    const float distance = glm::distance(camTransform->position(), position);
    tf->SetLocalScale(initialScale * ScaleFactor(distance, desert_));
    // Behind the camera, too far to read, or over the HUD: not drawn.
    const bool ahead =
        glm::dot(position - camTransform->position(), camRotation * glm::vec3(0, 0, 1)) > 0.0f;
    // The plate is already moved, turned and scaled here, because OverKeepOut reads the underlay's
    // current matrix. The cheaper tests come first, so a point behind the camera is never
    // projected.
    Show(ahead && distance <= kHideDistance &&
         (camera_ == nullptr || !OverKeepOut(*camera_.get())));
}

}  // namespace vehicle
