/*
 * Moves the line to the current game mode's position, if it has one, before the race is built.
 */
#include "race/FinishLineController.h"

#include "engine/core/Transform.h"
#include "race/modes/ModeRules.h"
#include "setup/Global.h"

namespace race {

void FinishLineController::Start() {
    if (const auto position = ModeRules::For(setup::Global::gameMode).finishLinePosition()) {
        transform().SetLocalPosition(*position);
    }
}

}  // namespace race
