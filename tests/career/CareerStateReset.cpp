// Clears the career's process-wide state, the mixer's bus volumes and the device's sensors
// before every EngineTest of this program.
#include "career/CareerState.h"
#include "engine/audio/AudioListener.h"
#include "engine/platform/DeviceInfo.h"
#include "support/EngineTest.h"

namespace {

const bool registered = [] {
    EngineTest::AddProcessStateReset([] {
        career::CareerState::Reset();
        engine::AudioListener::ResetState();
        engine::DeviceInfo::Reset();
    });
    return true;
}();

}  // namespace
