#pragma once

#include <glm/glm.hpp>

#include "foundation/MultiTouchable.h"

namespace engine {
class Camera;
class Transform;
}  // namespace engine

namespace vehicle {

// The on-screen steering slider: a knob dragged along a track between startX and endX
// (local x in the knob's parent) gives a value from -1 (left end) to +1 (right end). Let go,
// the knob springs back to the centre by 10% a frame and the slider then rests, doing no
// per-frame work until the next touch. The race's multi-touch dispatcher delivers the finger
// that went down on it, so it steers while another finger holds a pedal.
class SteeringSlider : public MultiTouchable {
public:
    // Below this the spring-back snaps to the centre.
    static constexpr float kRestThreshold = 0.005f;
    static constexpr float kSpringBack = 0.9f;
    // Degrees the wheel picture turns at full lock.
    static constexpr float kWheelTurn = 135.0f;

    float startX = -1.0f;
    float endX = 1.0f;
    float length = 2.0f;
    float halfLength = 1.0f;
    float currentPosition = 0.0f;
    engine::Transform* indicator = nullptr;
    engine::Camera* mainCam = nullptr;
    bool isHeld = false;
    engine::Transform* wheel = nullptr;

    void Awake() override;
    void Start() override;
    void Update() override;

    void OnTouchDown(glm::vec2 position) override;
    void OnTouchDrag(glm::vec2 touchPoint) override;
    void OnTouchUp() override;
    // Puts the knob and the wheel picture where the value says.
    void Refresh();
    // Takes the slider off the screen (tilt steering).
    void Disable();
};

}  // namespace vehicle
