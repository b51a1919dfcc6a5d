/*
 * Shifts or scales an element's local x to suit the screen's range when it wakes, then removes the
 * component.
 */
#include "menus/UIFloatingElement.h"

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "foundation/Device.h"

namespace menus {

float UIFloatingElement::FittedX(float x, UIFloatSide side, UIFloatType type, float range,
                                 float orthographicSize) {
    if (type == UIFloatType::Proportional) {
        return x / kDesignLimit * range;
    }
    const float s = side == UIFloatSide::Right ? 1.0f : -1.0f;
    // On the right side with range 2.0 and size 5, x = 3 moves to 3 + 0.2223 * 5 = 4.1115.
    return x + (s * range - s * kDesignLimit) * orthographicSize;
}

void UIFloatingElement::Awake() {
    const engine::Camera* camera = cam ? cam.get() : engine::Camera::main();
    const float size = camera != nullptr ? camera->orthographicSize : 1.0f;
    glm::vec3 at = transform().localPosition();
    at.x = FittedX(at.x, side, type, Device::UIRange(), size);
    transform().SetLocalPosition(at);
    engine::Destroy(this);
}

}  // namespace menus
