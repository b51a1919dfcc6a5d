#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Camera;
class GameObject;
}  // namespace engine

// Fits an element laid out for a 16:9 screen to the screen it is shown on, once, then removes
// itself. x is the element's local x and R the screen's width over its height
// (Device::UIRange):
//
//   Proportional   x' = x / 1.7777 * R  (the element keeps its share of the width)
//   Relative       x' = x + (s * R - s * 1.7777) * h, s = +1 for Right, -1 for Left, h the
//                  camera's orthographic size: the element keeps its distance from its side.
//
// y and z stay. The Relative shift is in the camera's units; under a scaled parent it is
// divided by the parent's scale, so the element still keeps its distance on screen. Without a
// known screen size (R unset, no window) nothing moves.
class UIFloatingElement : public engine::Component {
public:
    enum class UIFloatSide { Left = 0, Right = 1 };
    enum class UIFloatType { Relative = 0, Proportional = 1 };
    // The design aspect ratio.
    static constexpr float designLimit = 1.7777f;

    // The main camera when empty.
    engine::Ref<engine::Camera> cam;
    UIFloatSide side = UIFloatSide::Left;
    UIFloatType type = UIFloatType::Relative;

    void Start() override;
    // Moves the element now and removes the component, so it never applies twice.
    void Apply();
    // Removes the object's anchor, if it has one, before it applies.
    static void RemoveFrom(engine::GameObject& object);
};
