#pragma once

#include "engine/core/Component.h"

namespace ads {

// A soft white glow around the offer button that breathes: alpha 0 to 1 over glowTime / 2 of
// game time, back to 0 over glowTime / 2, over and over.
class GlowAdColony final : public engine::Component {
public:
    float glowTime = 2.0f;

    void Start() override;
    void Update() override;
    float alpha() const { return alpha_; }

private:
    double startTime_ = 0.0;
    float alpha_ = 0.0f;
};

}  // namespace ads
