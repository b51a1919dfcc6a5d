/*
 * Turns throttle and rim speed into a drive force through the gear ratio and a torque curve.
 * CarDynamics calls Shift and then Drive in each step: automatic shifts are judged by the rpm the
 * previous Drive left, and Drive gives no force while the shift timer runs.
 */
#include "engine/vehiclephysics/Drivetrain.h"

#include <algorithm>
#include <cmath>

#include "engine/core/MathUtil.h"

namespace engine {

int Drivetrain::DisplaySpeedFor(float metresPerSecond) {
    return static_cast<int>(metresPerSecond * 7.2f);
}

void Drivetrain::SetGear(int gear) {
    gear_ = std::clamp(gear, 0, std::max(gearCount() - 1, 0));
}

void Drivetrain::Shift(int targetGear, float dt) {
    shiftTimer_ = std::max(0.0f, shiftTimer_ - dt);
    if (shiftTimer_ > 0.0f) {
        return;
    }
    targetGear = std::clamp(targetGear, 0, gearCount() - 1);
    int next = gear_;
    if (targetGear != gear_) {
        // Forward gears one at a time; into or out of reverse and neutral in one go.
        const bool forwardOnly = targetGear >= kFirst && gear_ >= kFirst;
        next = forwardOnly ? gear_ + (targetGear > gear_ ? 1 : -1) : targetGear;
    } else if (automatic && gear_ >= kFirst) {
        // The thresholds lie far enough apart not to hunt: from first to second at 6200 rpm the
        // engine falls to 6200 * 2.2 / 3.4, about 4012, well above 2600.
        if (rpm_ > shiftUpRpm && gear_ < gearCount() - 1) {
            next = gear_ + 1;
        } else if (rpm_ < shiftDownRpm && gear_ > kFirst) {
            next = gear_ - 1;
        }
    }
    if (next != gear_) {
        gear_ = next;
        shiftTimer_ = shiftTime;
    }
}

float Drivetrain::TorqueShare(float rpm) const {
    if (rpm >= maxRpm) {
        return 0.0f;
    }
    if (rpm <= peakRpm) {
        const float t = math::InverseLerp(minRpm, peakRpm, rpm);
        return math::Lerp(idleTorqueShare, 1.0f, t);
    }
    return math::Lerp(1.0f, limiterTorqueShare, math::InverseLerp(peakRpm, maxRpm, rpm));
}

float Drivetrain::Drive(float throttle, float wheelSpeed, float wheelRadius, float dt) {
    const float ratio = gear_ < gearCount() ? gearRatios[static_cast<size_t>(gear_)] : 0.0f;
    const float total = ratio * finalDriveRatio;
    // Engine speed from the wheels; below idle the clutch slips and the engine holds idle.
    const float wheelRpm = wheelSpeed / std::max(wheelRadius, 0.05f) * 60.0f / (2.0f * math::kPi);
    // At 10 m/s and radius 0.34 the wheel turns at about 281 rpm; first gear, 3.4 * 3.7, makes
    // that about 3533.
    const float engineRpm = std::abs(wheelRpm * total);
    const float freeRpm = math::Lerp(minRpm, maxRpm * 0.9f, throttle);
    const float wanted = ratio == 0.0f ? freeRpm : std::max(engineRpm, minRpm);
    rpm_ = math::MoveTowards(rpm_, std::min(wanted, maxRpm), 20000.0f * dt);
    if (ratio == 0.0f || shifting() || throttle <= 0.0f) {
        return 0.0f;
    }
    // Uses the uncapped speed, not the smoothed rpm_, so torque ends once the wheels push the
    // engine to maxRpm. The negative reverse ratio makes the returned force point backwards.
    const float torque = maxTorque * TorqueShare(std::max(engineRpm, minRpm)) * throttle;
    return torque * total / std::max(wheelRadius, 0.05f);
}

}  // namespace engine
