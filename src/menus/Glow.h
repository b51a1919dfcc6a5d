#pragma once

#include "engine/core/Component.h"
#include "engine/render/Color.h"

namespace menus {

// A colour pulse: every frame the material colour is the blend from colorStart to colorEnd by
// ping-pong(t, d) / d, t the game time and d = duration x the game clock's scale, so one
// start-end-start cycle takes 2 d of game time (2 s of real time at a scale of 1).
class Glow : public engine::Component {
public:
    engine::Color colorStart = engine::Color::Red();
    engine::Color colorEnd = engine::Color::Green();
    float duration = 1.0f;

    void Update() override;
    // The colour at game time t under a clock scale.
    engine::Color ColorAt(double t, float timeScale) const;
};

}  // namespace menus
