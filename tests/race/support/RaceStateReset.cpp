// Clears the process-wide state a race scene leaves behind, before every EngineTest of the
// programs that link it; the race set-up's state is cleared by its own reset, linked with it.
#include "engine/core/LayerMask.h"
#include "foundation/EscapeButtonHandler.h"
#include "hud/UIControl.h"
#include "race/GameController.h"
#include "race/GameModeCheckpoint.h"
#include "race/GameModeController.h"
#include "race/Timer.h"
#include "race/TrackCheckpoint.h"
#include "race/TrackController.h"
#include "support/EngineTest.h"

namespace {

const bool registered = [] {
    EngineTest::AddProcessStateReset([] {
        race::GameController::instance = nullptr;
        race::TrackController::instance = nullptr;
        race::GameModeController::instance = nullptr;
        race::TrackCheckpoint::PassedEvent.Clear();
        race::GameModeCheckpoint::PassedEvent.Clear();
        race::Timer::ResetState();
        hud::UIControl::instance = nullptr;
        EscapeButtonHandler::ResetState();
        engine::LayerMask::ClearNames();
    });
    return true;
}();

}  // namespace
