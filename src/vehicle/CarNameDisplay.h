#pragma once

#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Rect.h"

namespace engine {
class Camera;
class GameObject;
class TextMesh;
class Transform;
}  // namespace engine

namespace vehicle {

// The driver's name floating above an opponent, on a dark plate fitted to the text. It waits
// a second after Init, then follows its car late in every frame and faces the way the race
// camera faces. Its world size grows with the camera distance, but slower than the distance,
// so a near plate reads well and a far one shrinks on screen (more slowly on the open
// Desert, where cars spread far apart); past kHideDistance it is not drawn. A plate whose
// picture would reach into a keep-out zone of the screen (the HUD's displays) is not drawn
// that frame.
class CarNameDisplay : public engine::Component {
public:
    static constexpr const char* kTemplatePath = "Common/Prefabs/NamePlate";
    // World scale = initialScale x clamp((d / kReferenceMetres)^exponent, min, max).
    static constexpr float kReferenceMetres = 10.0f;
    static constexpr float kDistanceExponent = 0.8f;
    static constexpr float kDesertDistanceExponent = 0.9f;
    static constexpr float kMinScaleFactor = 1.0f;
    static constexpr float kMaxScaleFactor = 30.0f;
    static constexpr float kHideDistance = 250.0f;
    // Space around the name on the plate, in text units.
    static constexpr float kPadding = 0.08f;

    // Screen areas no plate may cover, in viewport units (0..1 from the lower left); the HUD
    // sets them when it is built.
    static inline std::vector<engine::Rect> keepOutZones;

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
    // The scale factor over initialScale at a camera distance.
    static float ScaleFactor(float distanceMetres, bool desert);

    CarNameDisplay();
    void Init(const std::string& name, engine::Transform* followed);
    void Enable();
    void LateUpdate() override;

    // Whether the plate's picture shows this frame.
    bool shown() const { return shown_; }

private:
    void Show(bool shown);
    // The plate's corners on screen overlap a keep-out zone.
    bool OverKeepOut(const engine::Camera& camera) const;

    engine::Ref<engine::Camera> camera_;
    bool desert_ = false;
    bool shown_ = true;
    std::vector<engine::GameObject*> pictures_;
};

}  // namespace vehicle
