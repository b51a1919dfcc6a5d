#pragma once

#include <array>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/ObjectTemplate.h"
#include "foundation/EventDelegate.h"
#include "setup/GameMode.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace race {

class GameController;
class GameModeCheckpoint;

// The rules of a special stage, attached to the race scene from the mode's template: sets up
// the track controller and the race timer for the mode, turns the template's markers into
// mode checkpoints with rings, scores the passes, shows the score on the HUD and ends the race
// through the race controller. The track controller's ranking and lap rules read its state
// (firstPassed, timeAsFirst, playerPassedStart, last, playerFinished, ...).
//
// Nothing is scored per frame in a training race.
class GameModeController : public engine::Component {
public:
    using GameMode = setup::GameMode;

    // Where the ring sits on its checkpoint, and its size in the modes that set one.
    static constexpr glm::vec3 kRingPosition{-5.0f, -1.0f, 0.0f};
    static constexpr glm::vec3 kRingEuler{0.0f, 90.0f, 0.0f};
    static constexpr glm::vec3 kGateRingScale{28.53f, 9.17f, 0.0f};
    static constexpr glm::vec3 kSpeedTrapRingScale{28.53f, 17.018f, 0.0f};
    static constexpr float kEnduranceSeconds = 90.0f;
    static constexpr float kFindingsSeconds = 180.0f;
    static constexpr float kOvertakeSeconds = 120.0f;
    static constexpr int kFindingsTotal = 10;
    static constexpr int kDuelDecidingCheckpoint = 2;
    static constexpr float kEliminationMessageSeconds = 4.0f;

    static inline GameModeController* instance = nullptr;

    // Template settings: the mode's marker points and the ring placed on each.
    std::vector<engine::Transform*> checkpoints;
    engine::TemplatePtr ringTemplate;

    setup::GameMode gameMode = setup::GameMode::None;
    GameController* gameController = nullptr;
    // The race is decided; every checkpoint then completes a lap (Duel, Domination).
    bool playerFinished = false;
    // Duel: checkpoints reached first by the player / by the opponent.
    int firstPassed = 0;
    int opFirstPassed = 0;
    // Endurance: distance measurement.
    engine::Transform* prevPos = nullptr;
    engine::Transform* carPos = nullptr;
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
    engine::GameObject* elementToHide = nullptr;
    int collectedFindings = 0;
    bool findingsTimesUp = false;
    bool overtakeCheckStart = false;
    bool overtakeIsFirst = false;
    // Overtake: set when the player enters any track checkpoint.
    bool playerPassedStart = false;
    std::array<int, 4> kothPoints{};
    // The mode's handler on GameModeCheckpoint::PassedEvent, if it has one.
    SubscriptionId checkpointHandler = kNoSubscription;
    // The checkpoints made from the markers, index = number.
    std::vector<GameModeCheckpoint*> modeCheckpoints;

    GameModeController();
    void Update() override;
    void OnDestroy() override;

    // Copies Global::gameMode, puts every field back to its initial value, registers as
    // instance, sets the mode up and makes the checkpoints; called when the mode is set up
    // and again on restart. The handler is subscribed once however often it runs.
    void Init();
    void Restart();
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

    // The handlers of the modes that score checkpoint passes.
    void CheckpointPassed_Duel(int carID, int num, bool alreadyPassed);
    void CheckpointPassed_BestSpeed(int carID, int num, bool alreadyPassed);
    void CheckpointPassed_Survival(int carID, int num, bool alreadyPassed);
    void CheckpointPassed_Findings(int carID, int num, bool alreadyPassed);
    void CheckpointPassed_KingOfTheHill(int carID, int num, bool alreadyPassed);

    // 2 x v x 3.6 to the nearest integer, halves to even (v in m/s).
    static int PassSpeed(float metresPerSecond);
    // 3, 2, 1 for the first three standings, 0 otherwise.
    static int KothPointsFor(int standing);

private:
    void ResetState();
    void SetUpMode();
    void Subscribe(void (GameModeController::*handler)(int, int, bool));
    void CreateCheckpoints();
    void UpdateEndurance();
    void UpdateDomination();
    void UpdateFindings();
    void UpdateOvertake();
    void ShowKothRow(int row, int carID);

    int CarCount() const;
    int Standing(int carID) const;
    engine::Transform* CarTransform(int carID) const;
    void SetCarActive(int carID, bool active);
    void Finish(int carID);

    std::vector<engine::GameObject*> createdCheckpoints_;
};

}  // namespace race
