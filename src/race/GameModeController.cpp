#include "race/GameModeController.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

#include "career/PlayerData.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/render/TextMesh.h"
#include "engine/vehiclephysics/Drivetrain.h"
#include "foundation/ComponentScheduler.h"
#include "hud/Timer.h"
#include "hud/UIControl.h"
#include "race/FindingBack.h"
#include "race/GameController.h"
#include "race/GameModeCheckpoint.h"
#include "race/TrackCheckpoint.h"
#include "race/TrackController.h"
#include "setup/Global.h"
#include "vehicle/Car.h"

namespace race {

namespace {

// The race timer's rate against the game clock.
constexpr float kTimerRate = 1.3f / 1.5f;
constexpr int kBestTimeCheckpoints = 7;
constexpr int kLapRaceLaps = 3;
constexpr int kEnduranceLaps = 999;
constexpr int kSurvivalEliminationsToEnd = 3;

hud::UIControl* Ui() {
    return hud::UIControl::instance;
}

TrackController* Track() {
    return TrackController::instance;
}

void SetLabel(engine::GameObject* label, const std::string& text) {
    if (label == nullptr) {
        return;
    }
    if (auto* mesh = label->GetComponentInChildren<engine::TextMesh>(true)) {
        mesh->SetText(text);
    }
}

void SetLabel(engine::TextMesh* label, const std::string& text) {
    if (label != nullptr) {
        label->SetText(text);
    }
}

// A label's group is its parent object.
void HideGroupOf(const engine::Component* label) {
    if (label == nullptr) {
        return;
    }
    if (engine::Transform* parent = label->transform().parent()) {
        parent->gameObject().SetActive(false);
    }
}

void Hide(const engine::Component* label) {
    if (label != nullptr) {
        label->gameObject().SetActive(false);
    }
}

// The race timer from zero, counting down from seconds when given.
void SetUpTimer(std::optional<float> countdownSeconds) {
    hud::Timer::inverseCount = countdownSeconds.has_value();
    hud::Timer::timeLimit = countdownSeconds.value_or(0.0f);
    hud::Timer::timeLeft = countdownSeconds.value_or(0.0f);
    hud::Timer::stop = false;
    if (hud::Timer* timer = hud::Timer::instance) {
        timer->Reset();
        timer->UpdateDisplay();
    } else {
        hud::Timer::time = 0.0f;
    }
}

// A copy of a marker under parent at the marker's world pose: its trigger boxes and, below
// it, its parts (a finding's back). Whatever else the marker carries stays behind.
engine::GameObject* CloneMarker(const engine::Transform& marker, engine::Transform* parent) {
    const engine::GameObject& source = marker.gameObject();
    engine::GameObject* clone = engine::GameObject::Create(source.name(), parent);
    clone->SetLayer(source.layer());
    clone->SetTag(source.tag());
    clone->transform().SetPositionAndRotation(marker.position(), marker.rotation());
    for (const engine::BoxCollider* box : source.GetComponents<engine::BoxCollider>()) {
        auto* copy = clone->AddComponent<engine::BoxCollider>();
        copy->SetSize(box->size());
        copy->SetCenter(box->center());
        copy->SetTrigger(box->isTrigger());
    }
    for (const engine::Transform* child : marker.children()) {
        engine::GameObject* part = CloneMarker(*child, &clone->transform());
        if (child->gameObject().GetComponent<FindingBack>() != nullptr) {
            part->AddComponent<FindingBack>();
        }
    }
    return clone;
}

}  // namespace

GameModeController::GameModeController() {
    RegisterAction("OvertakeControll", [this] { OvertakeControll(); });
    RegisterAction("HideElement", [this] { HideElement(); });
}

void GameModeController::OnDestroy() {
    StopGameModeEvents();
    if (instance == this) {
        instance = nullptr;
    }
}

void GameModeController::Init() {
    // Stop first, so however often Init runs one handler is left subscribed.
    StopGameModeEvents();
    instance = this;
    gameMode = setup::Global::gameMode;
    gameController = GameController::instance;
    ResetState();
    SetUpMode();
    CreateCheckpoints();
    if (const TrackController* track = Track()) {
        transform().SetLocalScale(track->transform().localScale());
    }
}

void GameModeController::Restart() {
    Init();
}

void GameModeController::ResetState() {
    playerFinished = false;
    firstPassed = 0;
    opFirstPassed = 0;
    if (prevPos != nullptr) {
        engine::Destroy(&prevPos->gameObject());
        prevPos = nullptr;
    }
    carPos = nullptr;
    traveledDistance = 0;
    enduranceStop = false;
    timeAsFirst = 0.0f;
    timeOponentFirst = 0.0f;
    bestSpeedPassVal = 0;
    last = 4;
    eliminatedPlayers = 0;
    finishPlace = 0;
    elementToHide = nullptr;
    collectedFindings = 0;
    findingsTimesUp = false;
    overtakeCheckStart = false;
    overtakeIsFirst = false;
    playerPassedStart = false;
    kothPoints.fill(0);
}

void GameModeController::Subscribe(void (GameModeController::*handler)(int, int, bool)) {
    StopGameModeEvents();
    checkpointHandler = GameModeCheckpoint::PassedEvent.Add(
        [this, handler](int carID, int num, bool alreadyPassed) {
            (this->*handler)(carID, num, alreadyPassed);
        },
        this);
}

void GameModeController::StopGameModeEvents() {
    GameModeCheckpoint::PassedEvent.Remove(checkpointHandler);
    checkpointHandler = kNoSubscription;
}

void GameModeController::SetUpMode() {
    hud::UIControl* ui = Ui();
    TrackController* track = Track();
    const std::vector<vehicle::Car*> noCars;
    const std::vector<vehicle::Car*>& cars =
        gameController != nullptr ? gameController->cars : noCars;
    // A mode that leaves the timer alone gets it counting up from zero, not as the last
    // race's mode left it.
    SetUpTimer(std::nullopt);

    switch (gameMode) {
        case setup::GameMode::None:
            break;
        case setup::GameMode::Duel:
            Subscribe(&GameModeController::CheckpointPassed_Duel);
            // From now on the mode's checkpoints drive the laps.
            if (track != nullptr) {
                TrackCheckpoint::PassedEvent.RemoveOwner(track);
            }
            if (ui != nullptr) {
                SetLabel(ui->firstPassed_duel, "0");
                ui->ResetForDuel();
            }
            break;
        case setup::GameMode::Endurance: {
            carPos = CarTransform(0);
            engine::GameObject* marker = engine::GameObject::Create("PrevPos");
            marker->transform().SetPosition(carPos != nullptr ? carPos->position()
                                                              : glm::vec3(0.0f));
            prevPos = &marker->transform();
            SetUpTimer(kEnduranceSeconds);
            if (track != nullptr) {
                track->lapCount = kEnduranceLaps;
                track->SetupCars(cars);
            }
            if (ui != nullptr) {
                SetLabel(ui->metersStat_Endurance, "0m");
                HideGroupOf(ui->lapDisplay);
                Hide(ui->bestLapDisplay);
            }
            break;
        }
        case setup::GameMode::Domination:
            // The race is decided at the last checkpoint before the line, which in this mode
            // is numbered checkpointCount.
            if (track != nullptr && !track->checkpoints.empty()) {
                track->checkpointCount = static_cast<int>(track->checkpoints.size()) - 1;
            }
            break;
        case setup::GameMode::BestSpeed:
            Subscribe(&GameModeController::CheckpointPassed_BestSpeed);
            if (ui != nullptr) {
                HideGroupOf(ui->lapDisplay);
                Hide(ui->bestLapDisplay);
                HideGroupOf(ui->timeDisplay);
            }
            break;
        case setup::GameMode::Survival:
            Subscribe(&GameModeController::CheckpointPassed_Survival);
            break;
        case setup::GameMode::Findings:
            Subscribe(&GameModeController::CheckpointPassed_Findings);
            SetUpTimer(kFindingsSeconds);
            if (ui != nullptr) {
                SetLabel(ui->collected_Findings, "0/" + std::to_string(kFindingsTotal));
            }
            break;
        case setup::GameMode::BestTime:
            if (track != nullptr) {
                track->checkpointCount = kBestTimeCheckpoints;
                if (track->checkpoints.size() > kBestTimeCheckpoints + 1) {
                    track->checkpoints.resize(kBestTimeCheckpoints + 1);
                }
            }
            break;
        case setup::GameMode::Overtake:
            SetUpTimer(kOvertakeSeconds);
            ComponentScheduler::Schedule(*this, CS_TASK(GameModeController::OvertakeControll),
                                         0.0f);
            break;
        case setup::GameMode::KingOfTheHill:
            Subscribe(&GameModeController::CheckpointPassed_KingOfTheHill);
            if (ui != nullptr) {
                const int n = std::min<int>(CarCount(), static_cast<int>(kothPoints.size()));
                for (int i = 0; i < n && i < static_cast<int>(ui->playerName_Koth.size()); ++i) {
                    SetLabel(ui->playerName_Koth[static_cast<size_t>(i)],
                             cars[static_cast<size_t>(i)] != nullptr
                                 ? cars[static_cast<size_t>(i)]->playerName
                                 : "");
                }
            }
            break;
        case setup::GameMode::LapRace3x:
            if (track != nullptr) {
                track->lapCount = kLapRaceLaps;
                track->UpdateLapsOnInit();
                track->SetupCars(cars);
            }
            break;
    }
}

void GameModeController::CreateCheckpoints() {
    for (engine::GameObject* old : createdCheckpoints_) {
        engine::DestroyImmediate(old);
    }
    createdCheckpoints_.clear();
    modeCheckpoints.clear();

    const size_t carCount = static_cast<size_t>(std::max(CarCount(), 0));
    for (size_t i = 0; i < checkpoints.size(); ++i) {
        if (checkpoints[i] == nullptr) {
            modeCheckpoints.push_back(nullptr);
            continue;
        }
        engine::GameObject* clone = CloneMarker(*checkpoints[i], &transform());
        auto* checkpoint = clone->AddComponent<GameModeCheckpoint>();
        checkpoint->num = static_cast<int>(i);
        checkpoint->carPassed.assign(carCount, false);
        createdCheckpoints_.push_back(clone);
        modeCheckpoints.push_back(checkpoint);

        if (!ringTemplate) {
            continue;
        }
        engine::GameObject* ring = ringTemplate->Instantiate(&clone->transform());
        // The ring is only seen; a car drives through it.
        for (engine::Collider* collider : ring->GetComponentsInChildren<engine::Collider>(true)) {
            engine::DestroyImmediate(collider);
        }
        ring->transform().SetLocalPosition(kRingPosition);
        ring->transform().SetLocalEulerAngles(kRingEuler);
        if (gameMode == setup::GameMode::Duel || gameMode == setup::GameMode::Survival) {
            ring->transform().SetLocalScale(kGateRingScale);
        } else if (gameMode == setup::GameMode::BestSpeed) {
            ring->transform().SetLocalScale(kSpeedTrapRingScale);
        }
    }
}

void GameModeController::Update() {
    if (career::PlayerData::trainingRaces > 0) {
        return;
    }
    switch (gameMode) {
        case setup::GameMode::Endurance:
            UpdateEndurance();
            break;
        case setup::GameMode::Domination:
            UpdateDomination();
            break;
        case setup::GameMode::Findings:
            UpdateFindings();
            break;
        case setup::GameMode::Overtake:
            UpdateOvertake();
            break;
        default:
            break;
    }
}

void GameModeController::UpdateEndurance() {
    if (enduranceStop || carPos == nullptr || prevPos == nullptr) {
        return;
    }
    const glm::vec3 car = carPos->position();
    const glm::vec3 step = car - prevPos->position();
    if (glm::dot(step, step) > 1.0f) {
        prevPos->SetPosition(car);
        ++traveledDistance;
        if (hud::UIControl* ui = Ui()) {
            SetLabel(ui->metersStat_Endurance, std::to_string(traveledDistance) + "m");
        }
    }
}

void GameModeController::UpdateDomination() {
    if (playerFinished || !hud::Timer::isRunning || hud::Timer::stop) {
        return;
    }
    hud::UIControl* ui = Ui();
    if (Standing(0) == 1) {
        timeAsFirst += engine::Time::deltaTime() * kTimerRate;
        if (ui != nullptr) {
            SetLabel(ui->playerFirst_Domination, hud::Timer::FormatTime(timeAsFirst));
        }
        return;
    }
    timeOponentFirst = std::max(hud::Timer::time - timeAsFirst, 0.0f);
    if (ui != nullptr) {
        SetLabel(ui->oponentFirst_Domination, hud::Timer::FormatTime(timeOponentFirst));
    }
}

void GameModeController::UpdateFindings() {
    if (findingsTimesUp || hud::Timer::timeLeft > 0.0f) {
        return;
    }
    findingsTimesUp = true;
    Finish(0);
    StopGameModeEvents();
}

void GameModeController::UpdateOvertake() {
    // Standings mean nothing on the grid.
    if (!overtakeCheckStart || (gameController != nullptr && !gameController->raceStarted)) {
        return;
    }
    const bool playerFirst = Standing(0) == 1;
    if (!(playerFirst && !overtakeIsFirst) && hud::Timer::timeLeft > 0.0f) {
        return;
    }
    const int n = CarCount();
    for (int i = 0; i < n; ++i) {
        SetCarActive(i, false);
    }
    overtakeIsFirst = true;
    overtakeCheckStart = false;
    if (hud::Timer* timer = hud::Timer::instance) {
        timer->Stop();
    } else {
        hud::Timer::isRunning = false;
    }
    Finish(0);
    TrackController* track = Track();
    if (playerFirst) {
        for (int i = 1; i < n; ++i) {
            if (track != nullptr && i < track->carCount()) {
                track->playerProgresses[static_cast<size_t>(i)].currentPosition = i + 1;
            }
            Finish(i);
        }
    } else {
        for (int i = 1; i <= 3; ++i) {
            Finish(i);
        }
    }
}

void GameModeController::EnduranceStop() {
    if (enduranceStop) {
        return;
    }
    enduranceStop = true;
    Finish(0);
    StopGameModeEvents();
}

void GameModeController::BestSpeedStop() {
    Finish(0);
    StopGameModeEvents();
}

void GameModeController::SurvivalStop() {
    const int n = CarCount();
    for (int i = 0; i < n; ++i) {
        finishPlace = Standing(i) - 1;
        Finish(i);
        SetCarActive(i, false);
    }
    StopGameModeEvents();
    if (gameController != nullptr) {
        gameController->survivalPlayerFinished = true;
    }
}

void GameModeController::OvertakeControll() {
    overtakeCheckStart = true;
}

void GameModeController::HideElement() {
    if (elementToHide != nullptr) {
        elementToHide->SetActive(false);
    }
}

void GameModeController::CheckpointPassed_Duel(int carID, int num, bool alreadyPassed) {
    if (!alreadyPassed) {
        if (carID == 0) {
            ++firstPassed;
            if (hud::UIControl* ui = Ui()) {
                SetLabel(ui->firstPassed_duel, std::to_string(firstPassed));
            }
        } else {
            ++opFirstPassed;
        }
    }
    if (num == kDuelDecidingCheckpoint) {
        playerFinished = true;
    }
    if (TrackController* track = Track()) {
        track->CheckpointPassed(carID, num);
    }
}

void GameModeController::CheckpointPassed_BestSpeed(int /*carID*/, int /*num*/,
                                                    bool /*alreadyPassed*/) {
    const engine::Transform* player = CarTransform(0);
    const auto* drivetrain =
        player != nullptr ? player->gameObject().GetComponentInChildren<engine::Drivetrain>(true)
                          : nullptr;
    bestSpeedPassVal = PassSpeed(drivetrain != nullptr ? drivetrain->velo : 0.0f);
    if (hud::UIControl* ui = Ui()) {
        SetLabel(ui->passSpeed_BestSpeed, std::to_string(bestSpeedPassVal) + "km/h");
    }
    BestSpeedStop();
}

void GameModeController::CheckpointPassed_Survival(int carID, int /*num*/, bool /*alreadyPassed*/) {
    if (Standing(carID) != last - 1) {
        return;
    }
    const int n = CarCount();
    for (int i = 0; i < n; ++i) {
        if (Standing(i) != last) {
            continue;
        }
        SetCarActive(i, false);
        --last;
        ++eliminatedPlayers;
        if (TrackController* track = Track()) {
            track->UpdatePosForSurvival();
        }
        hud::UIControl* ui = Ui();
        if (ui != nullptr && ui->eliminatedPlayer_Survival != nullptr) {
            const vehicle::Car* car = gameController->cars[static_cast<size_t>(i)];
            SetLabel(ui->eliminatedPlayer_Survival,
                     (car != nullptr ? car->playerName : "") + " has been eliminated");
            ui->eliminatedPlayer_Survival->SetActive(true);
            elementToHide = ui->eliminatedPlayer_Survival;
            ComponentScheduler::Reschedule(*this, CS_TASK(GameModeController::HideElement),
                                           kEliminationMessageSeconds);
        }
        if (i == 0 || eliminatedPlayers >= kSurvivalEliminationsToEnd) {
            SurvivalStop();
        }
        return;
    }
}

void GameModeController::CheckpointPassed_Findings(int /*carID*/, int /*num*/,
                                                   bool /*alreadyPassed*/) {
    ++collectedFindings;
    if (hud::UIControl* ui = Ui()) {
        SetLabel(ui->collected_Findings,
                 std::to_string(collectedFindings) + "/" + std::to_string(kFindingsTotal));
    }
}

void GameModeController::CheckpointPassed_KingOfTheHill(int carID, int /*num*/,
                                                        bool /*alreadyPassed*/) {
    const int n = std::min<int>(CarCount(), static_cast<int>(kothPoints.size()));
    if (carID < 0 || carID >= n) {
        return;
    }
    kothPoints[static_cast<size_t>(carID)] += KothPointsFor(Standing(carID));
    ShowKothRow(carID, carID);
    // Rows follow the points; with equal points the later car takes the shared row.
    for (int i = 0; i < n; ++i) {
        int row = 0;
        for (int j = 0; j < n; ++j) {
            row +=
                j != i && kothPoints[static_cast<size_t>(j)] >= kothPoints[static_cast<size_t>(i)]
                    ? 1
                    : 0;
        }
        ShowKothRow(row, i);
    }
}

void GameModeController::ShowKothRow(int row, int carID) {
    hud::UIControl* ui = Ui();
    if (ui == nullptr || row < 0 || row >= static_cast<int>(ui->playerName_Koth.size()) ||
        row >= static_cast<int>(ui->playerPoints_Koth.size())) {
        return;
    }
    const vehicle::Car* car = gameController != nullptr && carID < CarCount()
                                  ? gameController->cars[static_cast<size_t>(carID)]
                                  : nullptr;
    SetLabel(ui->playerName_Koth[static_cast<size_t>(row)], car != nullptr ? car->playerName : "");
    SetLabel(ui->playerPoints_Koth[static_cast<size_t>(row)],
             std::to_string(kothPoints[static_cast<size_t>(carID)]));
}

int GameModeController::PassSpeed(float metresPerSecond) {
    // nearbyint rounds in the default mode, to nearest with halves to even.
    return static_cast<int>(std::nearbyint(2.0 * static_cast<double>(metresPerSecond) * 3.6));
}

int GameModeController::KothPointsFor(int standing) {
    return standing >= 1 && standing <= 3 ? 4 - standing : 0;
}

int GameModeController::CarCount() const {
    return gameController != nullptr ? static_cast<int>(gameController->cars.size()) : 0;
}

int GameModeController::Standing(int carID) const {
    const TrackController* track = Track();
    if (track == nullptr || carID < 0 || carID >= track->carCount()) {
        return 0;
    }
    return track->playerProgresses[static_cast<size_t>(carID)].currentPosition;
}

engine::Transform* GameModeController::CarTransform(int carID) const {
    if (carID < 0 || carID >= CarCount() ||
        gameController->cars[static_cast<size_t>(carID)] == nullptr) {
        return nullptr;
    }
    return &gameController->cars[static_cast<size_t>(carID)]->transform();
}

void GameModeController::SetCarActive(int carID, bool active) {
    if (engine::Transform* car = CarTransform(carID)) {
        car->gameObject().SetActive(active);
    }
}

void GameModeController::Finish(int carID) {
    if (gameController != nullptr) {
        gameController->RaceFinished(carID);
    }
}

}  // namespace race
