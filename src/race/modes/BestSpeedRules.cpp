/*
 * Turns the player's speed at a checkpoint pass into the mode's result. CheckpointPassed stores
 * the rounded value, shows it and stops the mode; Finish then copies the label, while ResultValue
 * returns the stored number, so both rest on that one reading.
 */
#include "race/modes/BestSpeedRules.h"

#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/render/TextMesh.h"
#include "engine/vehiclephysics/Drivetrain.h"
#include "race/GameController.h"
#include "race/GameModeController.h"
#include "race/modes/ModeSupport.h"

namespace race {

void BestSpeedRules::SetUp(GameModeController& mode) const {
    if (const RaceView* view = mode.View()) {
        modes::HideGroupOf(view->LapLabel());
        modes::Hide(view->BestLapLabel());
        modes::HideGroupOf(view->TimeLabel());
    }
}

void BestSpeedRules::CheckpointPassed(GameModeController& mode, int /*carID*/, int /*num*/,
                                      bool /*alreadyPassed*/) const {
    // Car 0 is measured whichever car is reported; a missing car or drivetrain gives a speed of 0.
    const engine::Transform* player = mode.CarTransform(0);
    const auto* drivetrain =
        player != nullptr ? player->gameObject().GetComponentInChildren<engine::Drivetrain>(true)
                          : nullptr;
    mode.bestSpeedPassVal = PassSpeed(drivetrain != nullptr ? drivetrain->velo : 0.0f);
    // Value and label are set before the stop, because the finish line is read back from this
    // label.
    mode.SetLabel(ModeLabel::BestSpeedPass, std::to_string(mode.bestSpeedPassVal) + "km/h");
    mode.BestSpeedStop();
}

void BestSpeedRules::Finish(GameController& control, GameModeController& mode, int carID) const {
    control.WriteLine(0, carID, modes::LabelText(mode, ModeLabel::BestSpeedPass));
}

int BestSpeedRules::ResultValue(const GameModeController& mode, int /*playerStanding*/) const {
    return mode.bestSpeedPassVal;
}

// At 10 m/s this is 2 x 10 x 3.6 = 72.
int BestSpeedRules::PassSpeed(float metresPerSecond) {
    // nearbyint rounds in the default mode, to nearest with halves to even.
    return static_cast<int>(std::nearbyint(2.0 * static_cast<double>(metresPerSecond) * 3.6));
}

}  // namespace race
