/*
 * Shifts one element sideways to suit the screen's shape, then destroys its own component, so the
 * move happens once.
 */
#include "foundation/UIFloatingElement.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "foundation/Device.h"

void UIFloatingElement::Start() {
    Apply();
}

void UIFloatingElement::Apply() {
    if (isBeingDestroyed()) {
        return;
    }
    const float range = Device::UIRange();
    engine::Transform& tf = transform();
    glm::vec3 p = tf.localPosition();
    if (range > 0.0f) {
        if (type == UIFloatType::Proportional) {
            // On a 2:1 screen x 4 becomes 4 / 1.7777 * 2, about 4.5.
            p.x = p.x / designLimit * range;
        } else if (const engine::Camera* camera = cam ? cam.get() : engine::Camera::main()) {
            const float s = side == UIFloatSide::Right ? 1.0f : -1.0f;
            const engine::Transform* parent = tf.parent();
            const float parentScale = parent != nullptr ? parent->lossyScale().x : 1.0f;
            // A parent of zero width has no usable scale to divide by, so x stays.
            if (parentScale != 0.0f) {
                // Right side, range 2, orthographic size 5, parent scale 1: (2 - 1.7777) * 5 moves
                // x by about 1.11.
                p.x += (s * range - s * designLimit) * camera->orthographicSize / parentScale;
            }
        }
        tf.SetLocalPosition(p);
    }
    engine::Destroy(this);
}

void UIFloatingElement::RemoveFrom(engine::GameObject& object) {
    if (auto* anchor = object.GetComponent<UIFloatingElement>()) {
        engine::Destroy(anchor);
    }
}
