#include "race/FinishLineController.h"

#include "engine/core/Transform.h"
#include "race/Global.h"

namespace race {

void FinishLineController::Start() {
    if (Global::gameMode == GameMode::Domination) {
        transform().SetLocalPosition(kDominationPosition);
    }
}

}  // namespace race
