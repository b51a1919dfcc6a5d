/*
 * Feeds two gauges and two labels from the bound drivetrain each frame. Init has to bind a
 * drivetrain first; until then Update returns early and nothing is drawn.
 */
#include "hud/SpeedDisplay.h"

#include <algorithm>
#include <string>

#include "engine/render/Material.h"
#include "engine/render/TextMesh.h"
#include "engine/vehiclephysics/Drivetrain.h"

namespace hud {

void SpeedDisplay::Init(engine::Drivetrain& dt) {
    drivetrain = &dt;
    // Same scale as DisplaySpeed, 7.2 per m/s: a veloLimit of 50 gives 360.
    maxSpeed = dt.veloLimit * 2.0f * 3.6f;
    // No label text matches -1, so the next Update writes both labels afresh.
    shownSpeed_ = -1;
    shownGear_ = -1;
}

float SpeedDisplay::GaugeProgress(int speed, float maxSpeed) {
    // Written as a negated test so that NaN also gives an empty gauge.
    if (!(maxSpeed > 0.0f)) {
        return 0.0f;
    }
    // Past the limit the curve would fall again; the gauge stays full instead.
    const float share = std::clamp(static_cast<float>(speed) / maxSpeed, 0.0f, 1.0f);
    const float rest = 1.0f - share;
    // At half of maxSpeed, rest is 0.5 and the fill is 0.75 * 0.99 = 0.7425.
    return (1.0f - rest * rest) * 0.99f;
}

float SpeedDisplay::RevsProgress(float rpm, float maxRpm) {
    if (!(maxRpm > 0.0f) || !(rpm > 0.0f)) {
        return 0.0f;
    }
    return std::min(rpm / maxRpm, 1.0f);
}

std::string SpeedDisplay::GearName(int gear) {
    if (gear == engine::Drivetrain::kReverse) {
        return "R";
    }
    if (gear <= engine::Drivetrain::kNeutral) {
        return "N";
    }
    // Forward gears count from neutral, so kNeutral + 1 reads "1".
    return std::to_string(gear - engine::Drivetrain::kNeutral);
}

void SpeedDisplay::Update() {
    engine::Drivetrain* dt = drivetrain.get();
    if (dt == nullptr) {
        return;
    }
    const int v = dt->DisplaySpeed();
    achievedMaxSpeed = std::max(achievedMaxSpeed, v);
    if (speedBarMaterial) {
        speedBarMaterial->SetFloat("_Progress", GaugeProgress(v, maxSpeed));
    }
    if (rpmBarMaterial) {
        rpmBarMaterial->SetFloat("_Progress", RevsProgress(dt->rpm(), dt->maxRpm));
    }
    if (speedDisplay != nullptr && v != shownSpeed_) {
        shownSpeed_ = v;
        speedDisplay->SetText(std::to_string(v) + speedUnit);
    }
    if (rpmDisplay != nullptr && dt->gear() != shownGear_) {
        shownGear_ = dt->gear();
        rpmDisplay->SetText(gearPrefix + GearName(shownGear_) + gearCaption);
    }
}

}  // namespace hud
