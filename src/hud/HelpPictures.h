#pragma once

#include <memory>

#include "engine/render/Color.h"

namespace engine {
class Texture;
}

namespace hud {

// The pictures of the help cards and of the HUD buttons they talk about, painted in code:
// flat shapes in the colours of the controls on screen (the brake red, the throttle green).
// Pictures are kWidth x kHeight pixels, drawn at 100 pixels per HUD unit or more, so they stay
// sharp in a 1280 x 720 window; icons are kIcon square.
class HelpPictures {
public:
    static constexpr int kWidth = 440;
    static constexpr int kHeight = 330;
    static constexpr int kIcon = 128;
    // The help's own colour: the cards' edges and titles, the arrows.
    static constexpr engine::Color kAccent{1.00f, 0.62f, 0.12f};

    enum class Pedal { Brake, Throttle };

    // A card's background: a dark rounded panel with a bright edge (panelWidth x panelHeight).
    static std::shared_ptr<engine::Texture> Panel(int panelWidth, int panelHeight);
    // The two pedals side by side, the brake on the left, one of them lit and pressed.
    static std::shared_ptr<engine::Texture> Pedals(Pedal lit);
    // The screen with the slider steering: the slider bottom left, both pedals bottom right
    // under a finger.
    static std::shared_ptr<engine::Texture> PedalsOnScreen();
    // A phone held sideways, upright; the steering card rocks it.
    static std::shared_ptr<engine::Texture> Device();
    // Two curved arrows over the middle, round the rocking phone (they turn with it).
    static std::shared_ptr<engine::Texture> TiltArrows();
    // The slider with its knob under a finger, arrows left and right.
    static std::shared_ptr<engine::Texture> Slider();
    // A car on the road with the reset button's arrow over it.
    static std::shared_ptr<engine::Texture> ResetPicture();
    // The reset button's face: a circular arrow.
    static std::shared_ptr<engine::Texture> ResetIcon();
    // A round button face, for the help button's "?".
    static std::shared_ptr<engine::Texture> RoundButton();
};

}  // namespace hud
