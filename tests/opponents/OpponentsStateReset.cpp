// Clears the opponents' own process-wide state (AI numbering, played recordings, the shipped
// recordings' manager) before each test; the race's is reset by the race test support.
#include "opponents/AICar.h"
#include "opponents/RecordingManager.h"
#include "opponents/RecordingPlayer.h"
#include "support/EngineTest.h"

namespace {

const bool registered = [] {
    EngineTest::AddProcessStateReset([] {
        opponents::AICar::slowCnt = 0;
        opponents::RecordingPlayer::Reset();
        opponents::RecordingManager::instance = nullptr;
    });
    return true;
}();

}  // namespace
