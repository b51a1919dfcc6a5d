// Clears the vehicle subsystem's process-wide state before each test.
#include "career/Options.h"
#include "engine/platform/DeviceInfo.h"
#include "foundation/Device.h"
#include "setup/Global.h"
#include "support/EngineTest.h"
#include "vehicle/MobileControllerButtons.h"

namespace {

// Initialising this constant registers the reset, and the returned true only gives it a value.
// Tests therefore start with tilt steering on and no leftover controls instance.
const bool registered = [] {
    EngineTest::AddProcessStateReset([] {
        career::Options::SetSteeringWithGyro(true);
        engine::DeviceInfo::Reset();
        Device::Reset();
        setup::Global::Reset();
        vehicle::MobileControllerButtons::instance = nullptr;
    });
    return true;
}();

}  // namespace
