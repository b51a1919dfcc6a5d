#pragma once

#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Drivetrain;
class Material;
class TextMesh;
}  // namespace engine

namespace hud {

// The player's speed as a number and as a gauge, the gear and the engine's revs. Shown speeds
// are display units (7.2 x m/s); the gauge fills along 1 - (1 - v / maxSpeed)^2, so it moves
// fast at low speeds; the rev bar fills with rpm / maxRpm. Labels are rewritten only when what
// they show changes, so a steady speed costs no text work.
class SpeedDisplay : public engine::Component {
public:
    // Scene settings.
    engine::Ref<engine::TextMesh> speedDisplay;
    // The gear: "R", "N", "1", "2" ... with its caption.
    engine::Ref<engine::TextMesh> rpmDisplay;
    std::shared_ptr<engine::Material> speedBarMaterial;
    std::shared_ptr<engine::Material> rpmBarMaterial;
    // After the number, e.g. " 千米/时".
    std::string speedUnit = " 千米/时";
    // Round the gear's name: "3 档", or "Gear 3" in English.
    std::string gearPrefix;
    std::string gearCaption = " 档";

    engine::Ref<engine::Drivetrain> drivetrain;
    // Display speed at a full gauge.
    float maxSpeed = 0.0f;
    // Highest speed shown this race; reported to the statistics when the player finishes.
    int achievedMaxSpeed = 0;

    void Init(engine::Drivetrain& dt);
    void Update() override;

    // Gauge fill for a shown speed, 0..0.99.
    static float GaugeProgress(int speed, float maxSpeed);
    // Rev bar fill, 0..1.
    static float RevsProgress(float rpm, float maxRpm);
    // The gate's gear number as a driver reads it: "R", "N", "1" ...
    static std::string GearName(int gear);

private:
    int shownSpeed_ = -1;
    int shownGear_ = -1;
};

}  // namespace hud
