// Clears the race controller's process-wide state before each test.
#include "foundation/EscapeButtonHandler.h"
#include "race/GameController.h"
#include "support/EngineTest.h"

namespace {

const bool registered = [] {
    EngineTest::AddProcessStateReset([] {
        race::GameController::instance = nullptr;
        EscapeButtonHandler::ResetState();
    });
    return true;
}();

}  // namespace
