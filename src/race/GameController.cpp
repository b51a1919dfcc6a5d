/*
 * Runs a race scene from loading to reload or exit. Awake settles the race description and the
 * clock, StartRoutine builds track, cars and game mode, and a countdown leads to StartRace, which
 * releases the controllers. Finishing cars come back through RaceFinished, where the mode's rules
 * produce the result lines. AI drivers and the best-lap ghost read the race through links made of
 * callbacks. The description in setup::Global outlives the scene, so a restart changes it there
 * and then reloads, and the next controller builds its race from it.
 */
#include "race/GameController.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "career/PlayerData.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/TextMesh.h"
#include "engine/vehiclephysics/CarCameraController.h"
#include "engine/vehiclephysics/CarController.h"
#include "engine/vehiclephysics/CarDynamics.h"
#include "engine/vehiclephysics/Drivetrain.h"
#include "foundation/ComponentScheduler.h"
#include "foundation/CreationHelper.h"
#include "foundation/Device.h"
#include "opponents/AISpeedLimitsSelector.h"
#include "race/GameModeController.h"
#include "race/RaceCurtain.h"
#include "race/RaceView.h"
#include "race/Timer.h"
#include "race/TrackCheckpoint.h"
#include "race/TrackController.h"
#include "race/modes/ModeRules.h"
#include "sdk/MyAdsManager.h"
#include "services/ads/AdColonyInstantVideo.h"
#include "services/ads/AdManager.h"
#include "setup/Global.h"
#include "setup/RaceStatistics.h"
#include "vehicle/AfterRestartCheck.h"
#include "vehicle/Car.h"
#include "vehicle/CarCameras.h"
#include "vehicle/CarResourceManager.h"
#include "vehicle/MainCam.h"
#include "vehicle/SteeringHelper.h"

namespace race {

// The names match the methods this class passes to CS_ROUTINE and CS_TASK. Another method
// scheduled that way needs its own entry here.
GameController::GameController() {
    RegisterRoutine("StartRoutine", [this] { return StartRoutine(); });
    RegisterAction("StartRace", [this] { StartRace(); });
    RegisterAction("StartPedalHelp", [this] { StartPedalHelp(); });
    RegisterAction("ReloadScene", [this] { ReloadScene(); });
}

void GameController::Awake() {
    instance = this;
    if (RaceCurtain::instance != nullptr) {
        RaceCurtain::instance->RaceSceneStarted();
    }
    engine::Time::SetTargetFrameRate(kTargetFrameRate);

    // Comes before everything that reads the race: it guarantees both a description and a
    // trackInfo, which the end of Awake and later StartRoutine and LoadRace dereference without a
    // check.
    setup::RaceData& raceData = RaceForScene(engine::SceneManager::GetActiveScene().name());
    // The chase camera zooms by the season the race was chosen in.
    if (raceData.careerStage) {
        vehicle::CarCameras::selectedSeason = raceData.careerStage->seasonNum;
    }

    if (ui != nullptr) {
        ui->Init(*this);
    }
    carResources = vehicle::CarResourceManager::Create(&transform());
    if (carResources != nullptr) {
        carResources->wallMaterial = wallMaterial;
        // Lets the resource manager turn a car into an AI opponent without knowing the driver
        // types. It is set in Awake so that it is in place before LoadCars spawns cars from
        // StartRoutine.
        carResources->addDriver = [this](engine::GameObject& car) -> engine::Component* {
            auto* driver = car.AddComponent<opponents::AICar>();
            car.AddComponent<opponents::AISpeedLimitsSelector>();
            driver->race = DriverLink();
            return driver;
        };
    }

    // At 1.5 game seconds per real second and 0.01 s per step, physics runs 150 steps per real
    // second, or 2.5 per frame on average at 60 frames per second.
    engine::Time::SetTimeScale(kTimeScale);
    engine::Time::SetFixedDeltaTime(kFixedDeltaTime);

    // One lap unless the game mode sets another count; a restart puts it back to -1 and the
    // reloaded scene sets it again.
    raceData.trackInfo->lapOverride = 1;
}

void GameController::Start() {
    ComponentScheduler::StartRoutine(*this, CS_ROUTINE(GameController::StartRoutine));
}

void GameController::OnDestroy() {
    // During a reload the next scene's controller may already have put itself here, and its
    // pointer must survive the end of this one.
    if (instance == this) {
        instance = nullptr;
    }
}

// The order of the steps matters: LoadRace creates the track and the cars, SetupCars hands those
// cars to the track, and AttachBestLap needs the player's car to exist.
engine::Routine GameController::StartRoutine() {
    setup::Global::LateInit();
    LoadRace(*setup::Global::raceData);
    if (track != nullptr) {
        track->SetupCars(cars);
    }
    GameModeSetup();
    AttachBestLap();

    // Car 0 is the player throughout this class. With no cars, or a failed spawn, the camera and
    // speed display are left unbound and the routine goes on.
    vehicle::Car* player = cars.empty() ? nullptr : cars[0].get();
    if (player != nullptr) {
        engine::GameObject& playerObject = player->gameObject();
        if (camControl != nullptr) {
            camControl->SetCamera(0, &playerObject);
        }
        // The auxiliary camera gets its target now but stays off until ToggleAuxCam switches it
        // on.
        if (auxCam != nullptr) {
            if (auto* chase = auxCam->GetComponent<engine::CarCameraController>()) {
                chase->target = &playerObject;
            }
            auxCam->SetActive(false);
        }
        auto* drivetrain = playerObject.GetComponentInChildren<engine::Drivetrain>(true);
        if (ui != nullptr && drivetrain != nullptr) {
            ui->BindSpeed(*drivetrain);
        }
    }

    // A normal race now waits for the player's tap on the curtain, which calls
    // StartCountdown; a training race is started by the curtain as it lifts, or on its own
    // when there is none. Online, a training race first gives the entry advertisement up to
    // kTrainingAdWaitSeconds of real time to load.
    if (career::PlayerData::trainingRaces > 0 && Device::IsConnected()) {
        const ads::AdManager* ads = ads::AdManager::TryInstance();
        // Counted down in unscaled time: at time scale 1.5, game time would use up the 5 seconds
        // after only about 3.3 real ones.
        float left = kTrainingAdWaitSeconds;
        while (ads != nullptr && ads->initialized() && !ads->IsEntryInterstitialCached() &&
               left > 0.0f) {
            co_await engine::NextFrame{};
            left -= engine::Time::unscaledDeltaTime();
            // Fetched again after every frame, since the manager may have gone while the routine
            // was suspended; a null pointer ends the wait.
            ads = ads::AdManager::TryInstance();
        }
    }
    RaceCurtain* curtain = RaceCurtain::instance;
    if (career::PlayerData::trainingRaces > 0) {
        if (curtain != nullptr) {
            curtain->TutorialLoaded(*this);
        } else {
            StartRaceWithDelay();
        }
    } else if (curtain != nullptr) {
        curtain->AskForTap(*this);
    }
    co_return;
}

// Needs a trackInfo. The track is made and initialised before the cars, because LoadCars ties each
// steering helper to it and reads its buoys.
void GameController::LoadRace(setup::RaceData& raceData) {
    const setup::TrackInfo& info = *raceData.trackInfo;
    // The Desert scene keeps its own controller.
    if (info.track != setup::TrackInfo::Track::Desert) {
        engine::Transform* parent = nullptr;
        if (track != nullptr) {
            // Remembered before the old controller is destroyed, so that the replacement takes the
            // same place in the hierarchy.
            parent = track->transform().parent();
            // At once: the scene's controller must not see a frame with this race.
            engine::DestroyImmediate(&track->gameObject());
            track = nullptr;
        }
        // Training decides before direction: a training race gets the tutorial template even when
        // the track is marked as reversed.
        const engine::TemplatePtr& trackTemplate = career::PlayerData::trainingRaces > 0
                                                       ? tutorialTrackTemplate
                                                   : info.reversed ? reverseTrackTemplate
                                                                   : normalTrackTemplate;
        track = CreationHelper::SpawnLocal<TrackController>(trackTemplate, parent, glm::vec3(0.0f));
    }
    if (track != nullptr) {
        track->Init(this, info.lapOverride);
    }
    LoadCars(raceData.carInfos);
}

void GameController::LoadCars(const std::vector<setup::CarInfo>& carInfos) {
    cars.clear();
    if (carResources == nullptr) {
        return;
    }
    // An offline training race keeps only the player. With four entries in carInfos it spawns one
    // car, while the same race online spawns all four; an empty list spawns none in either case.
    const bool playerAlone = !Device::IsConnected() && career::PlayerData::trainingRaces > 0;
    const size_t count = playerAlone ? std::min<size_t>(carInfos.size(), 1) : carInfos.size();
    for (size_t i = 0; i < count; ++i) {
        const int id = static_cast<int>(i);
        // The result is stored even when it is null, so that the index stays equal to the car id.
        // Code that reads the list therefore checks each entry.
        cars.push_back(carResources->SpawnCar(id, carInfos[i], id == 0));
        // The player's steering assist follows the track's direction.
        auto* helper =
            cars.back() != nullptr ? cars.back()->GetComponent<vehicle::SteeringHelper>() : nullptr;
        if (helper != nullptr && track != nullptr) {
            // Holds its own reference to the track instead of this controller, and answers 0 once
            // the track is gone.
            helper->trackAngle = [trackRef = track] {
                return trackRef ? trackRef->GetTrackAngleForPlayer() : 0.0f;
            };
            // A snapshot taken at spawn time: a track that changed its buoys afterwards would
            // leave the helper with the old count.
            helper->trackBuoys = static_cast<int>(track->buoys.size());
        }
        // Nobody drives before the start.
        SetCarControllerEnabled(id, false);
    }
}

void GameController::GameModeSetup() {
    // A scene without gameModeTemplate runs no mode, even if the rules name a template. Otherwise
    // an empty path keeps the scene's template and a given path replaces it. If the named template
    // fails to load, no mode object is created here, and RaceFinished places cars by finish when
    // there is no mode controller.
    if (!gameModeTemplate) {
        return;
    }
    const std::string_view path = ModeRules::For(setup::Global::gameMode).templatePath();
    if (!path.empty()) {
        engine::TemplatePtr modeTemplate = engine::Resources::LoadTemplate(path);
        if (!modeTemplate) {
            return;
        }
        gameModeTemplate = std::move(modeTemplate);
    }
    engine::GameObject* modeObject = gameModeTemplate->Instantiate();
    if (auto* controller = modeObject->GetComponentInChildren<GameModeController>(true)) {
        controller->Init();
    }
}

// Whatever is switched here for the countdown is switched back by StartRace: camera control, intro
// rig and HUD camera. A further change made here needs its counterpart there. In a trial race the
// camera control simply stays on.
void GameController::StartCountdown() {
    const bool tutorial = setup::Global::isTrialRace;
    if (!tutorial && camControl != nullptr) {
        camControl->SetEnabled(false);
    }
    // Cleared first, so that without a main camera or race description no rig from an earlier call
    // is switched on below.
    introCam = nullptr;
    if (const engine::Camera* main = vehicle::MainCam::Get();
        main != nullptr && setup::Global::raceData && setup::Global::raceData->trackInfo) {
        if (const auto* rigs = main->GetComponent<vehicle::MainCam>()) {
            const setup::TrackInfo& info = *setup::Global::raceData->trackInfo;
            introCam = rigs->IntroRig(info.track, info.reversed, tutorial);
        }
    }
    if (introCam != nullptr) {
        introCam->SetActive(true);
    }
    if (hudCamera != nullptr) {
        hudCamera->SetEnabled(false);
    }
    // Rescheduled, so a second tap cannot start the race twice.
    ComponentScheduler::Reschedule(*this, CS_TASK(GameController::StartRace), kStartDelaySeconds);
    if (ui != nullptr) {
        ui->PlayCountdown();
    }
}

// Both delays count from now, so the help card comes 3 s of game time after the start: 7 s against
// 4 s. Rescheduling keeps one pending call of each.
void GameController::StartRaceWithDelay() {
    ComponentScheduler::Reschedule(*this, CS_TASK(GameController::StartRace), kStartDelaySeconds);
    ComponentScheduler::Reschedule(*this, CS_TASK(GameController::StartPedalHelp),
                                   kPedalHelpDelaySeconds);
    if (ui != nullptr) {
        ui->PlayCountdown();
        ui->StartFirstTimeHelp();
    }
}

void GameController::StartPedalHelp() {
    if (ui != nullptr) {
        ui->StartPedalHelp();
    }
}

void GameController::StartRace() {
    if (camControl != nullptr) {
        camControl->SetEnabled(true);
    }
    if (introCam != nullptr) {
        introCam->SetActive(false);
        introCam = nullptr;
    }
    if (hudCamera != nullptr) {
        hudCamera->SetEnabled(true);
    }
    // The AI drivers and the best-lap ghost poll this flag through their links, so setting it is
    // what tells them that the race is on.
    raceStarted = true;
    for (size_t i = 0; i < cars.size(); ++i) {
        SetCarControllerEnabled(static_cast<int>(i), true);
    }
    // The scene's own timer has priority and the global one is the fallback. With neither, the
    // race starts without its clock being run here.
    Timer* raceTimer = timer ? timer.get() : Timer::instance;
    if (raceTimer != nullptr) {
        raceTimer->Run();
    }
    if (ui != nullptr) {
        ui->SetForRaceStarted();
    }
}

// Takes a finish report for any car and turns it into results at most once. Ids outside the car
// list are dropped, and once survivalPlayerFinished is set, so is every further report.
void GameController::RaceFinished(int playerID) {
    if (survivalPlayerFinished || playerID < 0 || playerID >= static_cast<int>(cars.size())) {
        return;
    }
    // A mode without its controller has no scores to write; it races for places.
    GameModeController* mode = GameModeController::instance;
    const ModeRules& rules =
        ModeRules::For(mode != nullptr ? setup::Global::gameMode : setup::GameMode::None);
    // Asked before the car is marked as finished, so a car the rules refuse now can still be
    // accepted when it reports again.
    if (!rules.WritesLineFor(*this, playerID)) {
        return;
    }
    // A car finishes once, though a decided race (Duel, Domination, BestSpeed) reports the
    // player again when its lap completes.
    finishedCars_.resize(cars.size(), false);
    if (finishedCars_[static_cast<size_t>(playerID)]) {
        return;
    }
    // Marked before the rules run, so a repeated report of the same car made from inside them is
    // dropped too.
    finishedCars_[static_cast<size_t>(playerID)] = true;
    if (mode != nullptr) {
        rules.Finish(*this, *mode, playerID);
    } else {
        ModeRules::PlaceByFinish(*this, playerID);
    }
    // Raised only after the rules have run. While they write their lines, the count covers just
    // the cars before this one: 0 for the first finisher, 1 for the second, which fits 0-based
    // places.
    ++racersFinishedNum;
    if (playerID == 0) {
        PlayerFinishedRace();
    }
}

opponents::RaceLink GameController::DriverLink() {
    opponents::RaceLink link;
    link.race = this;
    // The callbacks hold this reference and test it on each call. A driver that outlives the race
    // then reads "not started" and its reset request does nothing.
    const engine::Ref<GameController> self(this);
    link.raceStarted = [self] { return self && self->raceStarted; };
    link.resetCar = [self](int carID) {
        if (self) {
            self->ResetPlayerCar(carID);
        }
    };
    // Builds the list anew on each call, so it follows the track's current gates. A missing gate
    // stays in as null to keep the positions: three gates with the second gone give three entries,
    // the middle one null.
    link.courseGates = [self] {
        std::vector<engine::Transform*> gates;
        const TrackController* course = TrackController::instance != nullptr
                                            ? TrackController::instance
                                            : (self ? self->track.get() : nullptr);
        if (course != nullptr) {
            for (const engine::Ref<TrackCheckpoint>& gate : course->checkpoints) {
                gates.push_back(gate != nullptr ? &gate->transform() : nullptr);
            }
        }
        return gates;
    };
    return link;
}

opponents::BestLapLink GameController::LapLink() {
    opponents::BestLapLink link;
    const setup::TrackInfo* info = setup::Global::CurrentTrack();
    // Without a current track the course name stays empty, which AttachBestLap takes as the sign
    // to add no ghost.
    if (info != nullptr) {
        link.course =
            BestLapCourse(*info, setup::Global::gameMode, career::PlayerData::trainingRaces > 0);
    }
    const engine::Ref<GameController> self(this);
    // The player's progress, while the race's track follows the player.
    const auto progress = [self]() -> const TrackController::PlayerProgress* {
        const TrackController* course = self ? self->track.get() : nullptr;
        // Looked up on every call instead of being stored, since the track and its progress list
        // can change or vanish during the race.
        return course != nullptr && course->carCount() > 0 ? &course->playerProgresses[0] : nullptr;
    };
    link.raceClock = [] { return Timer::time; };
    link.raceStarted = [self] { return self && self->raceStarted; };
    // The lap counter is kept within the recorded times, so a reader can index them: counter 3
    // with two times gives 2, and counter -1 gives 0.
    link.timedLaps = [progress] {
        const TrackController::PlayerProgress* player = progress();
        return player != nullptr ? std::min(std::max(player->currentLap, 0),
                                            static_cast<int>(player->lapTimes.size()))
                                 : 0;
    };
    link.lapStartClock = [progress] {
        const TrackController::PlayerProgress* player = progress();
        return player != nullptr ? player->lastLapTime : 0.0f;
    };
    // Missing progress counts as finished, so a reader does not wait for laps that nobody is
    // driving.
    link.playerFinished = [progress] {
        const TrackController::PlayerProgress* player = progress();
        return player == nullptr || player->finished;
    };
    return link;
}

std::string GameController::BestLapCourse(const setup::TrackInfo& track, setup::GameMode mode,
                                          bool training) {
    // Training passes whatever the mode is; other races pass only when the mode races for places.
    if (!training && !ModeRules::For(mode).racesForPlaces()) {
        return "";
    }
    std::string course = track.GetRecordingsFolderName();
    if (track.track == setup::TrackInfo::Track::Desert) {
        // Only the fixed courses are the same from race to race.
        const int param = track.additionalParam;
        // The range must agree with the fixed courses of DesertTrackController. Parameter 2 adds
        // "Course2" to the folder name, while 0 or 4 gives no course at all.
        if (param < 1 || param > 3) {
            return "";
        }
        course += "Course" + std::to_string(param);
    }
    return course;
}

void GameController::AttachBestLap() {
    const setup::RaceData* race = setup::Global::raceData ? &*setup::Global::raceData : nullptr;
    if (race == nullptr || race->carInfos.empty() || cars.empty() || cars[0] == nullptr) {
        return;
    }
    opponents::BestLapLink link = LapLink();
    // Checked before the component is added, so bestLap stays null where laps are not compared.
    if (link.course.empty()) {
        return;
    }
    bestLap = gameObject().AddComponent<opponents::BestLapGhost>();
    bestLap->Init(*cars[0], race->carInfos[0].model, std::move(link), race->ghost);
}

// The line is stored first and the HUD is shown the stored copy, so the result is kept even in a
// scene without a HUD.
void GameController::WriteLine(int place, int carID, std::string totalTime) {
    resultLines.push_back(
        {place, DriverName(carID), carID == 0, std::move(totalTime), BestLap(carID)});
    if (ui != nullptr) {
        ui->ShowResult(resultLines.back());
    }
}

// carID must not be negative, as only the upper end is checked; RaceFinished turns negative ids
// away before it writes anything.
std::string GameController::DriverName(int carID) const {
    if (carID < static_cast<int>(cars.size()) && cars[carID] != nullptr) {
        return cars[carID]->playerName;
    }
    return "";
}

std::string GameController::BestLap(int carID) const {
    return track != nullptr ? track->GetBestLapTimeStringForPlayer(carID) : "";
}

// Does nothing for a missing car or one without a controller, so callers can loop over all ids,
// failed spawns included.
void GameController::SetCarControllerEnabled(int carID, bool enabled) {
    if (carID >= static_cast<int>(cars.size()) || cars[carID] == nullptr) {
        return;
    }
    if (auto* controller = cars[carID]->GetComponentInChildren<engine::CarController>(true)) {
        controller->SetEnabled(enabled);
    }
}

void GameController::PlayerFinishedRace() {
    SetCarControllerEnabled(0, false);
    if (const GameModeController* mode = GameModeController::instance) {
        // Without a track that follows cars there is no standing to read, and the rules are given
        // 1.
        const int standing = track != nullptr && track->carCount() > 0
                                 ? track->playerProgresses[0].currentPosition
                                 : 1;
        playerResultValue = ModeRules::For(setup::Global::gameMode).ResultValue(*mode, standing);
    }
    ReportStats();
    if (ui != nullptr) {
        ui->SetForPlayerFinished();
    }
    // Must stay before the save, or the profile would be written with the old number of training
    // races.
    UseUpTrainingRace();
    // Flushes the statistics written just before with the profile.
    career::PlayerData::Save();
}

void GameController::UseUpTrainingRace() {
    if (career::PlayerData::trainingRaces > 0) {
        --career::PlayerData::trainingRaces;
        if (RaceCurtain::instance != nullptr) {
            RaceCurtain::instance->HideTutorialNotice();
        }
    }
}

void GameController::ReportStats() {
    const setup::RaceData* race = setup::Global::raceData ? &*setup::Global::raceData : nullptr;
    if (race == nullptr || race->carInfos.empty() || !race->trackInfo) {
        return;
    }
    // Entry 0 describes the player's car. Without a HUD there is no speed reading, and the top
    // speed is reported as 0.
    setup::RaceStatistics::RecordPlayerFinish(race->carInfos[0], *race->trackInfo,
                                              ui != nullptr ? ui->AchievedMaxSpeed() : 0);
}

// Serves every car in spite of its name: AI drivers reach it with their own id through the
// resetCar callback of DriverLink.
void GameController::ResetPlayerCar(int carID) {
    if (track == nullptr || carID < 0 || carID >= static_cast<int>(cars.size()) ||
        cars[carID] == nullptr) {
        return;
    }
    vehicle::Car& car = *cars[carID];
    engine::Transform* buoy = track->GetNearestBuoy(car.transform().position());
    auto* dynamics = car.GetComponentInChildren<engine::CarDynamics>(true);
    if (buoy == nullptr || dynamics == nullptr) {
        return;
    }
    // Buoys face the way their index grows; on a track driven against the index the car
    // must face the other way, or it is put back driving the wrong way.
    glm::vec3 euler = buoy->eulerAngles();
    // Turning by 180 degrees also flips pitch and roll, because a climb seen the other way is a
    // descent. A buoy at (5, 30, 0) puts the car at (-5, 210, 0).
    if (track->isReverse) {
        euler = {-euler.x, euler.y + 180.0f, -euler.z};
    }
    dynamics->Reset(buoy->position() + glm::vec3(0.0f, 1.0f, 0.0f), euler);
    // A ghost for a while, so the car does not land on another.
    vehicle::AfterRestartCheck::Restart(car.gameObject());
}

void GameController::PlayerGoesWrongWay() {
    if (ui != nullptr) {
        ui->ShowWrongWay();
    }
}

void GameController::ToggleAuxCam() {
    if (auxCam != nullptr) {
        auxCam->SetActive(!auxCam->activeSelf());
    }
}

void GameController::RestartGame() {
    Restart(false);
}

void GameController::RestartAfterFinishedRace() {
    // Withdraws the video offer first, since a check still waiting in the scheduler could
    // otherwise run while the scene reloads.
    if (ads::AdColonyInstantVideo* offer = ads::AdColonyInstantVideo::instance.get()) {
        ComponentScheduler::CancelScheduled(*offer, CS_TASK(ads::AdColonyInstantVideo::CheckVideo));
        offer->SetCanShow(false);
    }
    Restart(true);
}

void GameController::Restart(bool instantShowPlanes) {
    // Help screens may have changed the clock.
    engine::Time::SetTimeScale(kTimeScale);
    if (setup::Global::raceData) {
        // The opponents are redrawn in the shared description, not in this scene's cars, because
        // the reloaded scene spawns from that description.
        setup::Global::raceData->RandomizeOpponents();
        if (setup::Global::raceData->trackInfo) {
            setup::Global::raceData->trackInfo->lapOverride = -1;
        }
    }
    playerFinishedFirst = false;
    if (GameModeController::instance != nullptr) {
        GameModeController::instance->Init();
    }
    // The curtain comes down over the reload; its tap area waits for the reloaded race.
    if (RaceCurtain::instance != nullptr) {
        RaceCurtain::instance->ShowForRestart(instantShowPlanes);
    }
    // The delay is game time, so the time scale has to be restored first: with a stopped clock the
    // reload would never come. At scale 1.5 the 0.25 s last about 0.17 real seconds. Asking again
    // within that time moves the reload instead of adding a second one.
    ComponentScheduler::Reschedule(*this, CS_TASK(GameController::ReloadScene),
                                   kReloadDelaySeconds);
}

void GameController::ReloadScene() {
    engine::SceneManager::LoadSceneAsync(engine::SceneManager::GetActiveScene().buildIndex());
}

void GameController::QuitToMain() {
    setup::Global::isTrialRace = false;
    // Leaving also costs a training race while some are left, and the new count is saved before
    // the menu loads.
    if (career::PlayerData::trainingRaces > 0) {
        UseUpTrainingRace();
        career::PlayerData::Save();
    }
    // Captures nothing, because the ad manager may call it only once the interstitial closes, and
    // it must not depend on this controller still being there.
    const auto loadMain = [] {
        if (RaceCurtain::instance != nullptr) {
            RaceCurtain::instance->ShowLoadingWindow();
        }
        engine::SceneManager::LoadScene("Main");
        sdk::MyAdsManager::ShowInsertAd(sdk::MyAdID::InsertAd_162, kMenuAdDelaySeconds);
    };
    // The in-game interstitial of the way back, every other time; the menu loads when it
    // closes, or at once when none shows.
    ads::AdManager* ads = ads::AdManager::TryInstance();
    if (ads != nullptr && ads->initialized()) {
        ads->EnteredMenu(loadMain);
    } else {
        loadMain();
    }
}

// Fills in whatever the shared description lacks and returns a reference to it, so changes made
// through the result are seen by all who read Global::raceData.
setup::RaceData& GameController::RaceForScene(std::string_view sceneName) {
    if (!setup::Global::raceData) {
        // A race scene opened on its own races on its own track.
        setup::RaceData debugRace(setup::TrackInfo(setup::TrackInfo::LevelNameToTrack(sceneName)));
        // On the Desert, parameter 1 picks the first fixed course, so a debug race there drives
        // the same gates each time.
        debugRace.trackInfo->additionalParam = 1;
        // Four default entries: the player at index 0 and three opponents.
        debugRace.carInfos.resize(4);
        setup::Global::raceData = std::move(debugRace);
    }
    setup::RaceData& raceData = *setup::Global::raceData;
    // A description without a track gets the scene's own; the rest of it, such as the cars, is
    // kept.
    if (!raceData.trackInfo) {
        raceData.trackInfo = setup::TrackInfo(setup::TrackInfo::LevelNameToTrack(sceneName));
    }
    return raceData;
}

std::string GameController::FormatHundredths(float value) {
    // Rounds before splitting, so that a carry reaches the integer part: 1.999 becomes 200
    // hundredths and reads "2.00", not "1.100".
    const long long hundredths = std::llround(static_cast<double>(value) * 100.0);
    const long long whole = hundredths / 100;
    char fraction[8];
    // Padded to two digits: 3.07 gives 307 hundredths, hence "3" and ".07"; without the padding it
    // would read "3.7".
    std::snprintf(fraction, sizeof fraction, ".%02lld", std::llabs(hundredths % 100));
    return (whole != 0 ? std::to_string(whole) : std::string()) + fraction;
}

}  // namespace race
