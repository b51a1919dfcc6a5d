// Clears the race set-up's process-wide state before every EngineTest of the programs that
// link it.
#include "career/PlayerData.h"
#include "setup/Global.h"
#include "setup/NameManager.h"
#include "support/EngineTest.h"

namespace {

const bool setupResetRegistered = [] {
    EngineTest::AddProcessStateReset([] {
        setup::Global::Reset();
        setup::NameManager::Reset();
        career::PlayerData::name = "You";
        career::PlayerData::trainingRaces = 0;
    });
    return true;
}();

}  // namespace
