// Clears the race subsystem's process-wide state before each test.
#include "career/PlayerData.h"
#include "hud/Timer.h"
#include "hud/UIControl.h"
#include "race/GameModeCheckpoint.h"
#include "race/GameModeController.h"
#include "race/Global.h"
#include "race/NameManager.h"
#include "race/TrackCheckpoint.h"
#include "race/TrackController.h"
#include "support/EngineTest.h"

namespace {

// The constant exists for its initializer, which registers the reset during static initialization,
// before main runs a test.
const bool registered = [] {
    EngineTest::AddProcessStateReset([] {
        race::Global::Reset();
        race::NameManager::Reset();
        career::PlayerData::name = "You";
        career::PlayerData::trainingRaces = 0;
        // A static instance pointer would otherwise outlive the test whose object it names.
        race::TrackController::instance = nullptr;
        race::GameModeController::instance = nullptr;
        // Handlers subscribed in one test would otherwise still be called by the next test's
        // events.
        race::TrackCheckpoint::PassedEvent.Clear();
        race::GameModeCheckpoint::PassedEvent.Clear();
        hud::Timer::ResetState();
        hud::UIControl::instance = nullptr;
    });
    return true;
}();

}  // namespace
