/*
 * Hands FoundationState::Reset to EngineTest from a namespace-scope constant's initialiser.
 */
#include "foundation/FoundationState.h"
#include "support/EngineTest.h"

namespace {
const bool registered = [] {
    EngineTest::AddProcessStateReset(&FoundationState::Reset);
    return true;
}();
}  // namespace
