#pragma once

#include <string>

#include <glm/glm.hpp>

#include "engine/core/Component.h"

namespace engine {
class TextMesh;
class Transform;
}  // namespace engine

namespace vehicle {

// The marker floating above an opponent. It waits a second after Init, then follows its car
// late in every frame, faces the way the race camera faces and grows with the camera
// distance, so it keeps a similar size on screen.
class CarNameDisplay : public engine::Component {
public:
    static constexpr const char* kTemplatePath = "Common/Prefabs/NamePlate";
    // Growth with distance: much slower on the open Desert.
    static constexpr float kDistanceFactor = 2.0f;
    static constexpr float kDesertDistanceFactor = 0.25f;
    static constexpr float kMinScaleFactor = 1.5f;
    static constexpr float kMaxScaleFactor = 50.0f;

    engine::TextMesh* display = nullptr;
    engine::Transform* underlay = nullptr;
    engine::Transform* followedTransform = nullptr;
    float yFollowOffset = 3.0f;
    engine::Transform* camTransform = nullptr;
    glm::vec3 initialScale{1.0f};
    float initialDistance = 1.0f;
    engine::Transform* tf = nullptr;
    bool initialized = false;

    // A new plate from its template, at the origin with no parent; null without the template.
    static CarNameDisplay* Create();

    CarNameDisplay();
    void Init(const std::string& name, engine::Transform* followed);
    void Enable();
    void LateUpdate() override;
};

}  // namespace vehicle
