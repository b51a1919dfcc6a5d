#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/ObjectTemplate.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "opponents/AICar.h"
#include "opponents/BestLapGhost.h"
#include "race/ResultLine.h"
#include "setup/GameMode.h"

namespace engine {
class CarCameraController;
class GameObject;
class PhysicMaterial;
}  // namespace engine
namespace vehicle {
class Car;
class CarResourceManager;
}  // namespace vehicle
namespace setup {
struct CarInfo;
struct RaceData;
struct TrackInfo;
}  // namespace setup

namespace race {

class RaceView;
class Timer;
class TrackController;

// The one controller of a race scene: builds the race from Global::raceData, runs the start
// sequence, collects finishes into result lines, restarts or leaves for the menu.
//
// Created: clock at 60 frames per second, time scale 1.5, physics step 0.01 s of game time; a
// scene opened without a race description races a debug race on its own track. Started: the
// track controller comes from the template for the race (the Desert keeps the scene's own),
// the cars are spawned with their controllers off, the game mode is attached and the race
// waits for the player's tap on the curtain (RaceCurtain), which calls StartCountdown; a
// training race is started by the curtain as it lifts (without a curtain, on its own). The
// countdown takes 4 s of game time; then the controllers go on and the race clock runs.
//
// Every finish becomes result lines through RaceFinished, by the rules of the game mode
// (ModeRules::Finish); places are 0-based. The lines are kept here in the order they were
// written and shown on the HUD's results screen.
class GameController : public engine::Component {
public:
    static inline GameController* instance = nullptr;
    static constexpr int kTargetFrameRate = 60;
    static constexpr float kTimeScale = 1.5f;
    static constexpr float kFixedDeltaTime = 0.01f;
    static constexpr float kStartDelaySeconds = 4.0f;
    static constexpr float kReloadDelaySeconds = 0.25f;
    // The channel's interstitial of the way back comes this long (real time) after the menu
    // starts loading.
    static constexpr float kMenuAdDelaySeconds = 2.0f;
    // Longest wait of an online training race for the entry advertisement, real seconds.
    static constexpr float kTrainingAdWaitSeconds = 5.0f;
    // From the training start to the first help card.
    static constexpr float kPedalHelpDelaySeconds = 7.0f;
    // Scene settings.
    engine::Ref<TrackController> track;
    engine::Ref<Timer> timer;
    engine::Ref<engine::CarCameraController> camControl;
    engine::Ref<engine::GameObject> auxCam;
    // The HUD's camera: hidden while the intro camera shows the grid.
    engine::Ref<engine::Component> hudCamera;
    engine::Ref<RaceView> ui;
    engine::TemplatePtr normalTrackTemplate;
    engine::TemplatePtr reverseTrackTemplate;
    engine::TemplatePtr tutorialTrackTemplate;
    std::shared_ptr<engine::PhysicMaterial> wallMaterial;
    engine::TemplatePtr gameModeTemplate;

    // State.
    std::vector<engine::Ref<vehicle::Car>> cars;  // index = car id
    engine::Ref<vehicle::CarResourceManager> carResources;
    int racersFinishedNum = 0;
    bool playerFinishedFirst = false;
    bool oponentFinished = false;
    bool raceStarted = false;
    bool survivalPlayerFinished = false;
    // The intro camera rig switched on by StartCountdown.
    engine::Ref<engine::GameObject> introCam;
    // Every result line, in the order written.
    std::vector<ResultLine> resultLines;
    // Keeps the player's best lap and, when the race asks for it, races its ghost; null where
    // the race's laps are not compared.
    engine::Ref<opponents::BestLapGhost> bestLap;
    // The player's result by the mode's rules (ModeRules::ResultValue), taken when the player
    // finishes: the results screen scores this, not what the clock reads when it opens a
    // second later. None without a mode controller.
    std::optional<int> playerResultValue;

    GameController();
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    engine::Routine StartRoutine();
    void LoadRace(setup::RaceData& raceData);
    void LoadCars(const std::vector<setup::CarInfo>& carInfos);
    void GameModeSetup();

    // Normal start: the countdown now, the race 4 s later.
    void StartCountdown();
    // Training start: as StartCountdown, without the intro camera; the HUD's first help card
    // 7 s later and its first-race hint now.
    void StartRaceWithDelay();
    void StartRace();
    // Called by name: the HUD's first help card.
    void StartPedalHelp();

    // Writes the result line(s) of a finishing car.
    void RaceFinished(int playerID);
    // One result line of car carID, with its best lap; kept and shown on the HUD.
    void WriteLine(int place, int carID, std::string totalTime);
    // What an AI driver of this race reads of it: the start, the reset of a stuck car, the
    // Desert's gates.
    opponents::RaceLink DriverLink();
    // What the best-lap ghost reads of this race: the race clock, the start and the player's
    // timed laps.
    opponents::BestLapLink LapLink();
    // Ends the player's driving, records the statistics, shows the finish and saves the
    // profile (with one training race fewer while some are left).
    void PlayerFinishedRace();
    // The player's car, track and top speed into the statistics, which are written.
    void ReportStats();
    // One training race fewer, if any are left; the curtain's tutorial notice goes with it.
    void UseUpTrainingRace();
    // Puts the car back on the track at its nearest buoy, raised by 1.
    void ResetPlayerCar(int carID);
    // Plays the HUD's wrong-way warning.
    void PlayerGoesWrongWay();
    void ToggleAuxCam();
    void RestartGame();
    void RestartAfterFinishedRace();
    // New opponents, then the scene reloads 0.25 s later.
    void Restart(bool instantShowPlanes);
    void QuitToMain();
    // Called by name by Restart.
    void ReloadScene();

    // The race a scene of this name is built for: Global::raceData, which decides the track,
    // its direction and the mode; a scene opened without one races a debug race on its own
    // track (the one whose level name is the scene's).
    static setup::RaceData& RaceForScene(std::string_view sceneName);
    // The course whose laps compare with each other's: the track's recordings folder
    // ("MonzaNor"), on the Desert with its fixed course ("DesertNorCourse2"). Empty where laps
    // are not raced against each other: a game mode scored by its own rules, the Desert's
    // random course.
    static std::string BestLapCourse(const setup::TrackInfo& track, setup::GameMode mode,
                                     bool training);
    // "#.00": hundredths always, the integer part only when not 0 (0.5 gives ".50").
    static std::string FormatHundredths(float value);

private:
    void AttachBestLap();
    std::string DriverName(int carID) const;
    std::string BestLap(int carID) const;
    void SetCarControllerEnabled(int carID, bool enabled);

    std::vector<bool> finishedCars_;  // by car id: its result is written
};

}  // namespace race
