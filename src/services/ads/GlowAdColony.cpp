/*
 * Drives the material's alpha as a triangle wave of the game clock, counted from Start.
 */
#include "services/ads/GlowAdColony.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/Color.h"
#include "engine/render/Material.h"
#include "engine/render/RendererComponent.h"

namespace ads {

void GlowAdColony::Start() {
    startTime_ = engine::Time::time();
    alpha_ = 0.0f;
    if (auto* renderer = gameObject().GetComponent<engine::RendererComponent>()) {
        renderer->material()->SetColor(engine::Color(1.0f, 1.0f, 1.0f, 0.0f));
    }
}

void GlowAdColony::Update() {
    // Guards the remainder and the divisions below against a zero period.
    if (glowTime <= 0.0f) {
        return;
    }
    const double half = glowTime / 2.0;
    const double phase =
        std::fmod(engine::Time::time() - startTime_, static_cast<double>(glowTime));
    // With glowTime 2, half is 1: phase 0.5 gives alpha 0.5, phase 1 gives 1, and phase 1.5 gives
    // 0.5 again.
    alpha_ = static_cast<float>(phase < half ? phase / half : 1.0 - (phase - half) / half);
    if (auto* renderer = gameObject().GetComponent<engine::RendererComponent>()) {
        renderer->material()->SetColor(engine::Color(1.0f, 1.0f, 1.0f, alpha_));
    }
}

}  // namespace ads
