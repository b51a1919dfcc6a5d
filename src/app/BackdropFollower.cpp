/*
 * Moves the object to the main camera's x and z after the frame's updates; without a camera it
 * stays where it was.
 */
#include "app/BackdropFollower.h"

#include "engine/core/Transform.h"
#include "engine/render/Camera.h"

namespace app {

void BackdropFollower::LateUpdate() {
    const engine::Camera* camera = engine::Camera::main();
    if (camera == nullptr) {
        return;
    }
    const glm::vec3 eye = camera->transform().position();
    const glm::vec3 own = transform().position();
    transform().SetPosition({eye.x, own.y, eye.z});
}

}  // namespace app
