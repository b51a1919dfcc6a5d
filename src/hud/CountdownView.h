#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Camera;
class GameObject;
class MeshRenderer;
}  // namespace engine
namespace race {
class Countdown;
}

namespace hud {

// Shows the start countdown over whatever the screen shows, the intro camera's flight
// included (the race keeps the rest of the HUD off until the start). It sits on the
// countdown's object: while that is active, the countdown's own camera draws it and a dark
// disc behind the digit follows the digit's fades, so the digit reads over sky, sand or car.
class CountdownView : public engine::Component {
public:
    engine::Ref<race::Countdown> countdown;
    engine::Ref<engine::Camera> camera;
    engine::Ref<engine::MeshRenderer> disc;
    float discAlpha = 0.7f;

    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

private:
    void Show(bool shown);
};

}  // namespace hud
