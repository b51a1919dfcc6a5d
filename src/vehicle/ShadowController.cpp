/*
 * Spawns a shadow object at Start, sized from the car catalogue, and moves it with the car each
 * Update. Since it has no parent, the car's pitch and roll do not reach it; position and yaw are
 * copied by hand. The ground check runs on a slower timer and only switches the object on or off,
 * so a hidden shadow still follows the car and reappears in the right place.
 */
#include "vehicle/ShadowController.h"

#include <glm/gtc/quaternion.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Physics.h"
#include "foundation/CreationHelper.h"
#include "vehicle/AfterRestartCheck.h"
#include "vehicle/CarCatalogue.h"

namespace vehicle {

namespace {
// The restart pulse blinks the shadow itself; the ground check does not bring it back.
bool Restarting(const engine::GameObject& car) {
    const auto* pulse = car.GetComponent<AfterRestartCheck>();
    return pulse != nullptr && pulse->isRestarting;
}
}  // namespace

void ShadowController::Start() {
    engine::GameObject* created =
        CreationHelper::SpawnLocal(kTemplatePath, nullptr, glm::vec3(0.0f));
    if (created == nullptr) {
        return;
    }
    shadow = created;
    // Stays 0 when no catalogue entry matches, which shrinks the shadow to nothing.
    float scale = 0.0f;
    const std::string& carName = gameObject().name();
    for (const CarModelData& data : CarCatalogue::All()) {
        // A substring test, so a car name with extra text around the asset name still matches. The
        // first match wins, so catalogue order matters if one asset name contains another.
        if (carName.find(data.assetName) != std::string::npos) {
            scale = data.shadowScale;
            offsetVal = data.shadowOffset;
            break;
        }
    }
    created->transform().SetLocalScale(glm::vec3(scale));
}

void ShadowController::Update() {
    engine::GameObject* shadowObject = shadow.get();
    if (shadowObject == nullptr) {
        return;
    }
    engine::Transform& car = transform();
    engine::Transform& shadowTf = shadowObject->transform();
    const glm::vec3 carPosition = car.position();
    shadowTf.SetPosition({carPosition.x, carPosition.y - offsetVal, carPosition.z});
    const glm::vec3 own = shadowTf.eulerAngles();
    shadowTf.SetEulerAngles({own.x, car.eulerAngles().y, own.z});

    timePassed += engine::Time::deltaTime();
    if (timePassed > checkIntervalTime) {
        timePassed = 0.0f;
        CheckGround();
    }
}

void ShadowController::CheckGround() {
    engine::RaycastHit hit;
    // When the ray hits nothing, the shadow keeps its current state.
    if (!engine::Physics::Raycast(transform().position(), glm::vec3(0, -1, 0), hit)) {
        return;
    }
    // Dereferenced without a test because Update, the one caller, has just returned early if the
    // shadow is gone.
    engine::GameObject& shadowObject = *shadow.get();
    if (hit.distance > kGroundDistance) {
        shadowObject.SetActive(false);
    } else if (!shadowObject.activeSelf() && !Restarting(gameObject())) {
        shadowObject.SetActive(true);
    }
}

}  // namespace vehicle
