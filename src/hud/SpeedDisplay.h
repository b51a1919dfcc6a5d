#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Drivetrain;
class Material;
class TextMesh;
}  // namespace engine

namespace hud {

// The player's speed as a number and as a gauge. Shown speeds are display units (7.2 x m/s);
// the gauge fills along 1 - (1 - v / maxSpeed)^2, so it moves fast at low speeds.
class SpeedDisplay : public engine::Component {
public:
    // Scene settings.
    engine::Ref<engine::TextMesh> speedDisplay;
    engine::Ref<engine::TextMesh> rpmDisplay;  // not written
    std::shared_ptr<engine::Material> speedBarMaterial;

    engine::Ref<engine::Drivetrain> drivetrain;
    // Display speed at a full gauge.
    float maxSpeed = 0.0f;
    // Highest speed shown this race; reported to the statistics when the player finishes.
    int achievedMaxSpeed = 0;

    void Init(engine::Drivetrain& dt);
    void Update() override;

    // Gauge fill for a shown speed, 0..0.99.
    static float GaugeProgress(int speed, float maxSpeed);
};

}  // namespace hud
