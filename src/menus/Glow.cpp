/*
 * Blends a material between two colours back and forth, computed afresh each frame from the game
 * time, with no state of its own.
 */
#include "menus/Glow.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/Material.h"
#include "engine/render/RendererComponent.h"

namespace menus {

engine::Color Glow::ColorAt(double t, float timeScale) const {
    const double d = static_cast<double>(duration) * timeScale;
    // A zero duration or stopped clock would divide by zero below.
    if (d <= 0.0) {
        return colorStart;
    }
    // Ping-pong: up from 0 to d, then back to 0, every 2 d.
    const double phase = std::fmod(t, 2.0 * d);
    // With d = 1 and t = 1.5, phase is 1.5 and ping 0.5: halfway back.
    const double ping = phase <= d ? phase : 2.0 * d - phase;
    return engine::Color::Lerp(colorStart, colorEnd, static_cast<float>(ping / d));
}

void Glow::Update() {
    if (auto* renderer = GetComponent<engine::RendererComponent>()) {
        renderer->material()->SetColor(ColorAt(engine::Time::time(), engine::Time::timeScale()));
    }
}

}  // namespace menus
