#include "race/FinishLineController.h"

#include "engine/core/Transform.h"
#include "setup/Global.h"

namespace race {

void FinishLineController::Start() {
    if (setup::Global::gameMode == setup::GameMode::Domination) {
        transform().SetLocalPosition(kDominationPosition);
    }
}

}  // namespace race
