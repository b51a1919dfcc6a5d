#pragma once

#include <glm/glm.hpp>

#include "engine/core/Component.h"

namespace engine {
class Transform;
}

namespace vehicle {

// A projector that hangs at an offset from its target, looks at it and turns with its yaw,
// placed late in every frame after the target has moved.
class CarShadowProjector : public engine::Component {
public:
    static constexpr const char* kTemplatePath = "Common/Prefabs/ShadowProjector";

    glm::vec3 offset{0.0f, 6.0f, 0.0f};
    engine::Transform* target = nullptr;

    // From the template, at the origin with no parent; null without the template.
    static CarShadowProjector* CreateFor(engine::Transform* target, float sizeFactor = 1.0f);
    // The vertical offset grows with sizeFactor.
    void Init(engine::Transform* target, float sizeFactor = 1.0f);
    void LateUpdate() override;
};

}  // namespace vehicle
