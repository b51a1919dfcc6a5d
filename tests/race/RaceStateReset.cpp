// Clears the race subsystem's process-wide state before each test.
#include "career/PlayerData.h"
#include "race/Global.h"
#include "race/NameManager.h"
#include "support/EngineTest.h"

namespace {

const bool registered = [] {
    EngineTest::AddProcessStateReset([] {
        race::Global::Reset();
        race::NameManager::Reset();
        career::PlayerData::name = "You";
    });
    return true;
}();

}  // namespace
