#pragma once

#include <array>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/ObjectTemplate.h"
#include "engine/core/Ref.h"
#include "foundation/EventDelegate.h"
#include "race/RaceView.h"
#include "setup/GameMode.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace race {

class GameController;
class GameModeCheckpoint;
class ModeRules;

// The rules of a special stage, attached to the race scene from the mode's template. It holds
// the mode's state under the names the track progress and the results screen read
// (firstPassed, timeAsFirst, last, kothPoints, ...); what the mode does with
// it (set-up, per-frame rules, the scoring of checkpoint passes, the end of the race) is the
// mode's ModeRules, picked by gameMode. It turns the template's markers into mode checkpoints
// with rings and hands their passes to the rules.
//
// Nothing is scored per frame in a training race.
class GameModeController : public engine::Component {
public:
    using GameMode = setup::GameMode;

    // Where the ring sits on its checkpoint.
    static constexpr glm::vec3 kRingPosition{-5.0f, -1.0f, 0.0f};
    static constexpr glm::vec3 kRingEuler{0.0f, 90.0f, 0.0f};

    static inline GameModeController* instance = nullptr;

    // Template settings: the mode's marker points and the ring placed on each.
    std::vector<engine::Ref<engine::Transform>> checkpoints;
    engine::TemplatePtr ringTemplate;

    GameMode gameMode = GameMode::None;
    engine::Ref<GameController> gameController;
    // The race is decided; every checkpoint then completes a lap (Duel, Domination).
    bool playerFinished = false;
    // Duel: checkpoints reached first by the player / by the opponent.
    int firstPassed = 0;
    int opFirstPassed = 0;
    // Endurance: distance measurement.
    engine::Ref<engine::Transform> prevPos;
    engine::Ref<engine::Transform> carPos;
    int traveledDistance = 0;  // metres
    bool enduranceStop = false;
    // Domination: race-timer seconds spent leading.
    float timeAsFirst = 0.0f;
    float timeOponentFirst = 0.0f;
    int bestSpeedPassVal = 0;  // km/h
    // Survival: cars still in, cars out, place for the result line, message to hide.
    int last = 4;
    int eliminatedPlayers = 0;
    int finishPlace = 0;
    engine::Ref<engine::GameObject> elementToHide;
    int collectedFindings = 0;
    bool findingsTimesUp = false;
    bool overtakeCheckStart = false;
    bool overtakeIsFirst = false;
    std::array<int, 4> kothPoints{};
    // The handler on GameModeCheckpoint::PassedEvent, if the mode scores its checkpoints.
    SubscriptionId checkpointHandler = kNoSubscription;
    // The checkpoints made from the markers, index = number.
    std::vector<engine::Ref<GameModeCheckpoint>> modeCheckpoints;

    GameModeController();
    void Update() override;
    void OnDestroy() override;

    // Copies Global::gameMode, puts every field back to its initial value, registers as
    // instance, sets the mode up and makes the checkpoints; called when the mode is set up
    // and again on restart. The handler is subscribed once however often it runs.
    void Init();
    void Restart();
    // The rules of this controller's mode.
    const ModeRules& rules() const;
    // Removes the mode's checkpoint handler, if any; also done on destruction.
    void StopGameModeEvents();
    void EnduranceStop();
    void BestSpeedStop();
    // Every car's line by its standing, then the race is over for good.
    void SurvivalStop();
    // Called by name: arms the Overtake end check.
    void OvertakeControll();
    // Called by name: hides the message remembered in elementToHide.
    void HideElement();

    // What the rules work with: the race's cars and standings, its HUD, its end.
    int CarCount() const;
    // 1 = leading; 0 for a car the track progress does not know.
    int Standing(int carID) const;
    engine::Transform* CarTransform(int carID) const;
    void SetCarActive(int carID, bool active);
    void Finish(int carID);
    // The race's HUD; null without one.
    RaceView* View() const;
    // Writes a mode label's text, if the HUD has the label.
    void SetLabel(ModeLabel label, const std::string& text) const;

private:
    void ResetState();
    void CreateCheckpoints();

    std::vector<engine::Ref<engine::GameObject>> createdCheckpoints_;
};

}  // namespace race
