// Clears the AI drivers' own process-wide state before each test; the race's is reset by
// the race test support.
#include "opponents/AICar.h"
#include "support/EngineTest.h"

namespace {

const bool registered = [] {
    EngineTest::AddProcessStateReset([] { opponents::AICar::slowCnt = 0; });
    return true;
}();

}  // namespace
