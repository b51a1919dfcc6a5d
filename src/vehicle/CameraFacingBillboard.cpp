/*
 * Copies the camera's orientation to the object on each update. Without a main camera at Start,
 * nothing turns.
 */
#include "vehicle/CameraFacingBillboard.h"

#include "engine/core/GameObject.h"
#include "engine/core/MathUtil.h"
#include "engine/render/Camera.h"
#include "vehicle/MainCam.h"

namespace vehicle {

void CameraFacingBillboard::Start() {
    myTransform = &transform();
    if (engine::Camera* camera = MainCam::Get()) {
        cameraObject = &camera->gameObject();
    }
}

void CameraFacingBillboard::Update() {
    const engine::GameObject* camera = cameraObject.get();
    if (camera == nullptr) {
        return;
    }
    const glm::quat rotation = camera->transform().rotation();
    // The target lies along the camera's own view direction, not at the camera, so signs stay
    // parallel to the screen even at its edges.
    myTransform->LookAt(myTransform->position() + rotation * engine::math::kForward,
                        rotation * engine::math::kUp);
}

}  // namespace vehicle
