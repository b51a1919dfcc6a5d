#pragma once

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace vehicle {

// Tilt steering: turns the device's gravity reading into a steering value -1..+1. The
// gyroscope's gravity is preferred; an accelerometer-only device reads its low-passed
// acceleration instead; a device with neither never moves the value off 0. There is no
// calibration: the device held with gravity's x at 0 is straight ahead.
class GyroControl : public engine::Component {
public:
    static constexpr float kGyroUpdateInterval = 0.033333335f;
    // Tilt (in g) that gives full lock.
    static constexpr float kGyroFullTilt = 0.8f;
    static constexpr float kAccelFullTilt = 0.7f;

    // The device's gyroscope is switched on (its readings are taken only then).
    bool gyroOn = false;
    float gyroUpdateInterval = 0.0f;
    bool deviceHasGyro = false;
    bool deviceHasAccel = false;
    static constexpr float accelerometerUpdateInterval = 1.0f / 60.0f;
    float lowPassKernelWidthInSeconds = 0.015f;
    float lowPassFilterFactor = 0.0f;
    float currentInput = 0.0f;

    // The shared instance; made in the current scene, initialised and started on first use.
    static GyroControl* Instance();

    GyroControl();
    void OnDestroy() override;

    void Init();
    // (Re)starts the one reading routine the device supports.
    void StartGyro();
    // Stops reading and switches the gyroscope off.
    void StopGyro();

    engine::Routine GetGyroState();
    engine::Routine GetAccelState();

private:
    static inline GyroControl* instance_ = nullptr;
};

}  // namespace vehicle
