#pragma once

// A race as the game modes see it, for tests and benchmarks alike: the HUD with the mode
// labels and the results screen, the race timer, a track controller ranking nobody by itself
// (the caller sets the standings), cars with identities, and the race controller, left asleep
// so it does not build a race of its own. The mode's markers are trigger boxes in a row; the
// ring template carries a collider the mode must strip.

#include <string>
#include <vector>

#include "setup/GameMode.h"

namespace engine {
class Drivetrain;
class GameObject;
class TextMesh;
}  // namespace engine
namespace hud {
class RaceFinishedOverlay;
class UIControl;
}  // namespace hud
namespace race {
class GameController;
class GameModeController;
class Timer;
class TrackController;
}  // namespace race

class ModeRaceRig {
public:
    static constexpr const char* kNames[] = {"You", "Ann", "Bob", "Cid"};

    // Needs a running engine with a tween system, the race's clock scale and process state
    // reset; leaves the mode initialised on a Country race.
    ModeRaceRig(setup::GameMode gameMode, int carCount, int markerCount);

    // Standing of car i (1 = leading).
    void SetStandings(const std::vector<int>& standings);
    // The car drives through mode checkpoint `checkpoint`.
    void Pass(int carID, int checkpoint);
    // "place name [player] total" of every result line, best laps left out.
    std::string Lines() const;

    hud::UIControl* ui = nullptr;
    hud::RaceFinishedOverlay* overlay = nullptr;
    race::Timer* timer = nullptr;
    race::TrackController* track = nullptr;
    race::GameController* control = nullptr;
    engine::Drivetrain* drivetrain = nullptr;  // the player's
    engine::GameObject* modeObject = nullptr;
    race::GameModeController* mode = nullptr;

private:
    static engine::GameObject* Panel(const std::string& name, engine::GameObject* parent);
    static engine::TextMesh* Label(const std::string& name, engine::GameObject* parent);
    static engine::GameObject* LabelObject(const std::string& name, engine::GameObject* parent);
};
