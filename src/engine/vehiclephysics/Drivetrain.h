#pragma once

#include <vector>

#include "engine/core/Component.h"

namespace engine {

// Engine and gearbox of a car. Gears are numbered as the gate reads them: 0 reverse,
// 1 neutral, 2 first, 3 second ... The car's speed is `velo` (m/s); `veloLimit` caps it:
// the drive fades out just below the limit and a car above it is slowed back down.
// CarDynamics drives it every physics step.
class Drivetrain : public Component {
public:
    static constexpr int kReverse = 0;
    static constexpr int kNeutral = 1;
    static constexpr int kFirst = 2;

    // The speed display: 7.2 x m/s, truncated.
    static int DisplaySpeedFor(float metresPerSecond);

    // Speed of the car in m/s (always positive) and its cap.
    float velo = 0.0f;
    float veloLimit = 1000.0f;
    // The cap in reverse, m/s: 40 on the speedometer (DisplaySpeedFor). A reverse gear is
    // short, and the engine's full torque through it would otherwise reach racing speeds
    // backwards.
    float reverseVeloLimit = 40.0f / 7.2f;

    // Gear ratios by gear number (reverse negative, neutral 0); the final drive multiplies all.
    std::vector<float> gearRatios{-3.2f, 0.0f, 3.4f, 2.2f, 1.6f, 1.25f, 1.0f, 0.82f};
    float finalDriveRatio = 3.7f;
    // Peak engine torque (N*m) and its shape: share of the peak at idle, peak and limiter rpm.
    float maxTorque = 400.0f;
    float minRpm = 1000.0f;
    float peakRpm = 4500.0f;
    float maxRpm = 7000.0f;
    float idleTorqueShare = 0.6f;
    float limiterTorqueShare = 0.75f;
    // Automatic gearbox: shifts up and down by rpm on its own; a target gear still wins.
    bool automatic = true;
    float shiftUpRpm = 6200.0f;
    float shiftDownRpm = 2600.0f;
    // No drive while a shift is under way, seconds.
    float shiftTime = 0.15f;
    // The gearbox is worked through a gate (one button per gear) rather than up / down.
    bool gateShifter = false;

    int gear() const { return gear_; }
    float rpm() const { return rpm_; }
    int gearCount() const { return static_cast<int>(gearRatios.size()); }
    int DisplaySpeed() const { return DisplaySpeedFor(velo); }
    bool shifting() const { return shiftTimer_ > 0.0f; }

    // Puts the gearbox in a gear at once (clamped to the gears there are).
    void SetGear(int gear);
    // Moves towards the target gear when no shift is under way: forward gears one step at a
    // time, into or out of reverse and neutral at once. With the automatic box and the target
    // equal to the current gear, shifts by rpm.
    void Shift(int targetGear, float dt);
    // The engine's torque share at an rpm (0 past the limiter).
    float TorqueShare(float rpm) const;
    // Updates rpm from the driven wheels' speed (m/s at the rim) and returns the drive force
    // at the rims, N, for a throttle of 0..1. Forward speed is signed (+ forwards).
    float Drive(float throttle, float wheelSpeed, float wheelRadius, float dt);

private:
    int gear_ = kFirst;
    float rpm_ = 1000.0f;
    float shiftTimer_ = 0.0f;
};

}  // namespace engine
