#pragma once

#include <memory>

namespace engine {
class Texture;
}

namespace hud {

// The faces of the on-screen driving controls, painted in code: a see-through dark tile with
// a light edge and the control's sign on it, so each square says what it does over any
// background. Pedals are plates in the brake's red and the throttle's green, the gear buttons
// arrows up and down, the handbrake a lever, the slider a track with arrows either way and
// its knob a steering wheel. Pictures are kSize pixels square (the slider's track kSize x
// kSize / 4).
class ControlIcons {
public:
    static constexpr int kSize = 128;

    enum class Face { Brake, Throttle, Handbrake, GearUp, GearDown, SliderTrack, Knob };

    static std::shared_ptr<engine::Texture> Paint(Face face);
};

}  // namespace hud
