// Clears the vehicle subsystem's process-wide state before each test.
#include "career/Options.h"
#include "engine/platform/DeviceInfo.h"
#include "foundation/Device.h"
#include "race/Global.h"
#include "support/EngineTest.h"
#include "vehicle/MobileControllerButtons.h"

namespace {

const bool registered = [] {
    EngineTest::AddProcessStateReset([] {
        career::Options::SetSteeringWithGyro(true);
        engine::DeviceInfo::Reset();
        Device::Reset();
        race::Global::Reset();
        vehicle::MobileControllerButtons::instance = nullptr;
    });
    return true;
}();

}  // namespace
