// Clears the HUD's and the race's process-wide state before each test.
#include "career/PlayerData.h"
#include "foundation/EscapeButtonHandler.h"
#include "hud/BarUpController.h"
#include "hud/PrizeCondition.h"
#include "hud/RaceFinishedOverlay.h"
#include "hud/TimeData.h"
#include "hud/UIControl.h"
#include "race/GameController.h"
#include "race/Timer.h"
#include "setup/Global.h"
#include "support/EngineTest.h"

namespace {

// The constant exists for its initialiser, which adds the reset without any test having to call
// it.
const bool registered = [] {
    EngineTest::AddProcessStateReset([] {
        setup::Global::Reset();
        // The instance pointers are cleared, not deleted, so a test cannot pick up an object left
        // from the one before.
        race::GameController::instance = nullptr;
        career::PlayerData::trainingRaces = 0;
        race::Timer::ResetState();
        hud::UIControl::instance = nullptr;
        hud::BarUpController::instance = nullptr;
        hud::TimeData::Instance = nullptr;
        hud::PrizeCondition::instance = nullptr;
        // A test may have stored a lambda here that refers to its own locals, which are gone by
        // now.
        hud::RaceFinishedOverlay::rewardedVideo = nullptr;
        EscapeButtonHandler::ResetState();
    });
    return true;
}();

}  // namespace
