/*
 * Measures distance by counting steps away from a marker that is moved up to the car at each
 * count. SetUp places the marker, starts the countdown and subscribes to its time-up event; Update
 * does the counting until enduranceStop is set. The count feeds the label, the finish line and the
 * result alike.
 */
#include "race/modes/EnduranceRules.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/render/TextMesh.h"
#include "race/GameController.h"
#include "race/GameModeController.h"
#include "race/Timer.h"
#include "race/TrackController.h"
#include "race/modes/ModeSupport.h"

namespace race {

void EnduranceRules::SetUp(GameModeController& mode) const {
    mode.carPos = mode.CarTransform(0);
    engine::GameObject* marker = engine::GameObject::Create("PrevPos");
    marker->transform().SetPosition(mode.carPos != nullptr ? mode.carPos->position()
                                                           : glm::vec3(0.0f));
    mode.prevPos = &marker->transform();
    modes::CountDownFrom(kSeconds);
    // The handler holds mode by reference, so it must not outlive the mode; registering &mode as
    // owner lets it be removed by owner.
    Timer::TimeUpEvent.Add([&mode] { mode.EnduranceStop(); }, &mode);
    if (TrackController* track = TrackController::instance) {
        // A lap count this high keeps completed laps from ending the race before the countdown
        // does.
        track->lapCount = kLaps;
        if (mode.gameController != nullptr) {
            track->SetupCars(mode.gameController->cars);
        } else {
            track->SetupCars({});
        }
    }
    if (const RaceView* view = mode.View()) {
        mode.SetLabel(ModeLabel::EnduranceMetres, "0m");
        modes::HideGroupOf(view->LapLabel());
        modes::Hide(view->BestLapLabel());
    }
}

void EnduranceRules::Update(GameModeController& mode) const {
    if (mode.enduranceStop || mode.carPos == nullptr || mode.prevPos == nullptr) {
        return;
    }
    const glm::vec3 car = mode.carPos->position();
    const glm::vec3 step = car - mode.prevPos->position();
    // Compares the squared length, which needs no square root. The marker stays put until a step
    // counts, so slow movement adds up: at 0.4 m an update, the third update (1.2 m) counts one.
    if (glm::dot(step, step) > 1.0f) {
        mode.prevPos->SetPosition(car);
        ++mode.traveledDistance;
        mode.SetLabel(ModeLabel::EnduranceMetres, std::to_string(mode.traveledDistance) + "m");
    }
}

void EnduranceRules::Finish(GameController& control, GameModeController& mode, int carID) const {
    control.WriteLine(0, carID, std::to_string(mode.traveledDistance) + "m");
}

int EnduranceRules::ResultValue(const GameModeController& mode, int /*playerStanding*/) const {
    return mode.traveledDistance;
}

}  // namespace race
