#pragma once

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "foundation/Touchable.h"

namespace engine {
class Transform;
}

namespace menus {

// A vertical list flicked with inertia between two limits (the garage's cars). A drag adds
// the finger's travel in screen heights to the list's speed; every frame the list moves by its
// speed, stops dead at either limit, and its speed falls to 0.75 of itself while held or 0.9
// when let go, resting below 0.005 (and sleeping, once let go).
class Roller : public engine::Component {
public:
    static constexpr float kSleepThreshold = 0.005f;

    // Scene settings.
    engine::Ref<engine::Transform> tf;
    float startY = 0.0f;
    float endY = 0.0f;
    // World units one screen height of finger travel moves the list by.
    float unitsPerScreen = 1.0f;

    void Awake() override;
    void Update() override;

    virtual void Init();
    virtual void Pressed(glm::vec2 point);
    virtual void Dragged(glm::vec2 point);
    virtual void Released();
    virtual void SetStartY(float y) { startY = y; }
    virtual void SetEndY(float y) { endY = y; }
    virtual void Reset();
    // Puts the list at y (within the limits) at once.
    void ShowAt(float y);

    float y() const { return currentPos_.y; }
    float speed() const { return ySpeed_; }
    bool isHeld() const { return isHeld_; }

private:
    glm::vec3 currentPos_{0.0f};
    float ySpeed_ = 0.0f;
    bool isHeld_ = false;
    float lastTouchY_ = 0.0f;
    float normalizeVert_ = 1.0f;
    bool initialized_ = false;
};

}  // namespace menus
