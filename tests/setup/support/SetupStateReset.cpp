// Clears the race set-up's process-wide state, and the career's beneath it, before every
// EngineTest of the programs that link it.
#include "career/CareerState.h"
#include "setup/Global.h"
#include "setup/NameManager.h"
#include "support/EngineTest.h"

namespace {

const bool setupResetRegistered = [] {
    EngineTest::AddProcessStateReset([] {
        setup::Global::Reset();
        setup::NameManager::Reset();
        career::CareerState::Reset();
    });
    return true;
}();

}  // namespace
