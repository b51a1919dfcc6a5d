/*
 * Turns device tilt into currentInput through one of two routines, each updating it once per
 * frame. Instance calls Init before StartGyro because StartGyro picks the routine from the device
 * flags that Init sets. The gyroscope wins when both sensors are present.
 */
#include "vehicle/GyroControl.h"

#include "engine/core/MathUtil.h"
#include "engine/input/Input.h"
#include "engine/platform/DeviceInfo.h"
#include "foundation/ComponentScheduler.h"
#include "foundation/CreationHelper.h"

namespace vehicle {

GyroControl* GyroControl::Instance() {
    if (instance_ == nullptr) {
        // The constructor sets instance_ during the spawn, so the return below already sees the
        // new object.
        GyroControl* created = CreationHelper::SpawnScriptInstance<GyroControl>(nullptr);
        created->Init();
        created->StartGyro();
    }
    return instance_;
}

GyroControl::GyroControl() {
    instance_ = this;
    RegisterRoutine("GetGyroState", [this] { return GetGyroState(); });
    RegisterRoutine("GetAccelState", [this] { return GetAccelState(); });
}

void GyroControl::OnDestroy() {
    // A newer instance may have replaced this one, and its registration must survive.
    if (instance_ == this) {
        instance_ = nullptr;
    }
}

void GyroControl::Init() {
    deviceHasGyro = engine::DeviceInfo::supportsGyroscope();
    deviceHasAccel = engine::DeviceInfo::supportsAccelerometer();
    if (deviceHasGyro) {
        gyroUpdateInterval = kGyroUpdateInterval;
        gyroOn = false;
    } else if (deviceHasAccel) {
        // With the default width, (1/60) / 0.015 is about 1.11, which GetAccelState clamps to 1; a
        // width of 0.05 would give about 0.33 and a slower, smoother response.
        lowPassFilterFactor = accelerometerUpdateInterval / lowPassKernelWidthInSeconds;
    }
}

void GyroControl::StartGyro() {
    if (deviceHasGyro) {
        ComponentScheduler::RestartRoutine(*this, CS_ROUTINE(GyroControl::GetGyroState));
    } else if (deviceHasAccel) {
        ComponentScheduler::RestartRoutine(*this, CS_ROUTINE(GyroControl::GetAccelState));
    }
}

void GyroControl::StopGyro() {
    ComponentScheduler::StopRoutine(*this, CS_ROUTINE(GyroControl::GetGyroState));
    ComponentScheduler::StopRoutine(*this, CS_ROUTINE(GyroControl::GetAccelState));
    if (deviceHasGyro) {
        gyroOn = false;
    }
}

engine::Routine GyroControl::GetGyroState() {
    gyroOn = true;
    while (true) {
        const glm::vec3 gravity = engine::Input::gravity();
        // Tilt past the limit is held at full lock: 0.4 gives 0.5, while 1.0 gives 1.
        currentInput =
            engine::math::Clamp(gravity.x, -kGyroFullTilt, kGyroFullTilt) / kGyroFullTilt;
        co_await engine::NextFrame{};
    }
}

engine::Routine GyroControl::GetAccelState() {
    // Seeding with a real reading spares the filter a climb from zero.
    glm::vec3 filtered = engine::Input::acceleration();
    co_await engine::NextFrame{};
    while (true) {
        filtered = engine::math::Lerp(filtered, engine::Input::acceleration(),
                                      engine::math::Clamp01(lowPassFilterFactor));
        currentInput =
            engine::math::Clamp(filtered.x, -kAccelFullTilt, kAccelFullTilt) / kAccelFullTilt;
        co_await engine::NextFrame{};
    }
}

}  // namespace vehicle
