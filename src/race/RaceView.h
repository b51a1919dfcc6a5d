#pragma once

#include <cstddef>

#include "engine/core/Component.h"
#include "race/ResultLine.h"

namespace engine {
class Drivetrain;
class GameObject;
class TextMesh;
}  // namespace engine

namespace race {

class GameController;

// The labels of the game modes' HUD panels.
enum class ModeLabel {
    DuelFirsts,
    EnduranceMetres,
    DominationPlayer,
    DominationOpponent,
    BestSpeedPass,
    SurvivalMessage,
    Findings,
    KothTable,
};

// The race's HUD as the race sees it: the race controller, the track progress and the game
// modes call it, the HUD (a floor above) implements it. A label it has not got is null.
class RaceView : public engine::Component {
public:
    // The race scene is being created: lay the HUD out for the race and its mode.
    virtual void Init(GameController& control) = 0;
    virtual void PlayCountdown() = 0;
    virtual void SetForRaceStarted() = 0;
    virtual void SetForPlayerFinished() = 0;
    // A Duel starts: every result row reads "0".
    virtual void ResetForDuel() = 0;
    virtual void ShowWrongWay() = 0;
    // The speed display follows the player's car.
    virtual void BindSpeed(engine::Drivetrain& playerDrivetrain) = 0;
    // A result line the race controller has written, for the results screen.
    virtual void ShowResult(const ResultLine& line) = 0;
    // The help of the tutorial race, when the HUD has it: the pedals card (the first of its
    // help cards) and the first-race hint.
    virtual void StartPedalHelp() = 0;
    virtual void StartFirstTimeHelp() = 0;
    // The highest speed the speed display showed this race, for the statistics.
    virtual int AchievedMaxSpeed() const = 0;

    virtual engine::TextMesh* LapLabel() const = 0;
    virtual engine::TextMesh* BestLapLabel() const = 0;
    virtual engine::TextMesh* TimeLabel() const = 0;
    virtual engine::TextMesh* PlaceLabel() const = 0;
    // A mode's label object; its text is in it or below it.
    virtual engine::GameObject* ModeLabelObject(ModeLabel label) const = 0;
    // King of the Hill's table: one row of a name and points per car.
    virtual size_t KothRows() const = 0;
    virtual engine::TextMesh* KothNameLabel(size_t row) const = 0;
    virtual engine::TextMesh* KothPointsLabel(size_t row) const = 0;
};

}  // namespace race
