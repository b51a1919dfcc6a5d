// Clears the process-wide state the AI drivers read and write before each test.
#include "engine/core/LayerMask.h"
#include "opponents/AICar.h"
#include "race/GameController.h"
#include "race/Global.h"
#include "race/TrackController.h"
#include "support/EngineTest.h"

namespace {

const bool registered = [] {
    EngineTest::AddProcessStateReset([] {
        race::Global::Reset();
        race::GameController::instance = nullptr;
        race::TrackController::instance = nullptr;
        opponents::AICar::slowCnt = 0;
        engine::LayerMask::ClearNames();
    });
    return true;
}();

}  // namespace
