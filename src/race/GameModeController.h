#pragma once

#include <array>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/ObjectTemplate.h"
#include "foundation/EventDelegate.h"
#include "race/GameMode.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace race {

class GameController;

// The rules of a special stage, attached to the race scene from the mode's template. For now
// it holds the mode's state at its initial values; the track controller's ranking and lap
// rules read it (firstPassed, timeAsFirst, playerPassedStart, last, playerFinished, ...).
class GameModeController : public engine::Component {
public:
    using GameMode = race::GameMode;

    static inline GameModeController* instance = nullptr;

    // Template settings: the mode's marker points and the ring placed on each.
    std::vector<engine::Transform*> checkpoints;
    engine::TemplatePtr ringTemplate;

    GameMode gameMode = GameMode::None;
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

    void OnDestroy() override;

    // Copies Global::gameMode, puts every field back to its initial value and registers as
    // instance; called when the mode is set up and again on restart.
    void Init();
    void Restart();
    // Removes the mode's checkpoint handler, if any; also done on destruction.
    void StopGameModeEvents();
};

}  // namespace race
