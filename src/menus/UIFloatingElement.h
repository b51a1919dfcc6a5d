#pragma once

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Camera;
}

namespace menus {

// The menus are laid out for a 16:9 screen; this fits an element to the screen it runs on,
// once, when it is created. R is the screen's width over its height (Device::UIRange).
// Keeps an element where it belongs on a wider or narrower screen: a Relative element keeps its
// distance from its side (x + (s R - s 1.7777) x the camera's orthographic size, s +1 right,
// -1 left); a Proportional one keeps its share of the width (x / 1.7777 x R). y and z stay.
class UIFloatingElement : public engine::Component {
public:
    enum class UIFloatSide { Left = 0, Right = 1 };
    enum class UIFloatType { Relative = 0, Proportional = 1 };
    static constexpr float kDesignLimit = 1.7777f;

    engine::Ref<engine::Camera> cam;
    UIFloatSide side = UIFloatSide::Left;
    UIFloatType type = UIFloatType::Relative;

    void Awake() override;
    // The local x on a screen of range R seen through a camera of this orthographic size.
    static float FittedX(float x, UIFloatSide side, UIFloatType type, float range,
                         float orthographicSize);
};

}  // namespace menus
