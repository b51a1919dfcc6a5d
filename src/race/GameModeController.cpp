/*
 * Holds the part of a special stage that the modes share: it resets the state, clones the
 * template's markers into trigger checkpoints and passes checkpoint events and frame updates to
 * the ModeRules picked by gameMode. Init has to run first, since it copies the global mode and
 * finds the game controller the helpers depend on. The rules get the controller itself and work
 * through its public fields and helpers. The stop methods report finished cars to the game
 * controller and then unsubscribe the checkpoint handler.
 */
#include "race/GameModeController.h"

#include <algorithm>
#include <string>

#include "career/PlayerData.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/render/TextMesh.h"
#include "race/FindingBack.h"
#include "race/GameController.h"
#include "race/GameModeCheckpoint.h"
#include "race/Timer.h"
#include "race/TrackCheckpoint.h"
#include "race/TrackController.h"
#include "race/modes/ModeRules.h"
#include "setup/Global.h"
#include "vehicle/Car.h"

namespace race {

namespace {

// The race timer from zero, counting up.
void ResetTimer() {
    // These settings are static and keep their values between races, so they are written whether
    // or not a Timer object exists.
    Timer::inverseCount = false;
    Timer::timeLimit = 0.0f;
    Timer::timeLeft = 0.0f;
    Timer::stop = false;
    if (Timer* timer = Timer::instance) {
        timer->Reset();
        timer->UpdateDisplay();
    } else {
        // With no Timer object to reset or redraw, the static time is zeroed directly.
        Timer::time = 0.0f;
    }
}

// A copy of a marker under parent at the marker's world pose: its trigger boxes and, below
// it, its parts (a finding's back). Whatever else the marker carries stays behind.
engine::GameObject* CloneMarker(const engine::Transform& marker, engine::Transform* parent) {
    const engine::GameObject& source = marker.gameObject();
    engine::GameObject* clone = engine::GameObject::Create(source.name(), parent);
    clone->SetLayer(source.layer());
    clone->SetTag(source.tag());
    // Only the pose is taken over here: the marker's scale is not copied, and the box sizes below
    // are passed on as they are.
    clone->transform().SetPositionAndRotation(marker.position(), marker.rotation());
    for (const engine::BoxCollider* box : source.GetComponents<engine::BoxCollider>()) {
        auto* copy = clone->AddComponent<engine::BoxCollider>();
        copy->SetSize(box->size());
        copy->SetCenter(box->center());
        copy->SetTrigger(box->isTrigger());
    }
    // The recursion places each child under its parent's clone at the child's own world pose, so
    // the nesting is kept at any depth.
    for (const engine::Transform* child : marker.children()) {
        engine::GameObject* part = CloneMarker(*child, &clone->transform());
        // Tested on children only, so a FindingBack on the top marker itself would not be carried
        // over.
        if (child->gameObject().GetComponent<FindingBack>() != nullptr) {
            part->AddComponent<FindingBack>();
        }
    }
    return clone;
}

}  // namespace

GameModeController::GameModeController() {
    // These strings are what callers by name have to use, so renaming a method does not rename its
    // action.
    RegisterAction("OvertakeControll", [this] { OvertakeControll(); });
    RegisterAction("HideElement", [this] { HideElement(); });
}

void GameModeController::OnDestroy() {
    StopGameModeEvents();
    Timer::TimeUpEvent.RemoveOwner(this);
    TrackCheckpoint::PassedEvent.RemoveOwner(this);
    // Another controller's Init may have taken over instance by now; it is cleared only while it
    // still points here.
    if (instance == this) {
        instance = nullptr;
    }
}

// Looks up by the copy Init made, so a later change of the global mode reaches this controller
// only with the next Init. GameModeCheckpoint reads the global mode directly.
const ModeRules& GameModeController::rules() const {
    return ModeRules::For(gameMode);
}

void GameModeController::Init() {
    // Stop first, so however often Init runs one handler of each kind is left subscribed.
    StopGameModeEvents();
    Timer::TimeUpEvent.RemoveOwner(this);
    TrackCheckpoint::PassedEvent.RemoveOwner(this);
    instance = this;
    gameMode = setup::Global::gameMode;
    gameController = GameController::instance;
    // Has to come before SetUp below, or it would wipe the values the mode puts into these fields.
    ResetState();

    const ModeRules& modeRules = rules();
    if (modeRules.scoresCheckpoints()) {
        // The handler captures this and is therefore registered with this as owner. It looks the
        // rules up on each pass instead of holding on to modeRules.
        checkpointHandler = GameModeCheckpoint::PassedEvent.Add(
            [this](int carID, int num, bool alreadyPassed) {
                rules().CheckpointPassed(*this, carID, num, alreadyPassed);
            },
            this);
    }
    // A mode that leaves the timer alone gets it counting up from zero, not as the last
    // race's mode left it.
    ResetTimer();
    modeRules.SetUp(*this);

    // Rebuilding on each Init gives fresh checkpoints, with no car marked as passed and none
    // switched off by an earlier run.
    CreateCheckpoints();
    // The clones are children of this transform, so the track's scale applies to them too.
    if (const TrackController* track = TrackController::instance) {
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
    // The object behind prevPos is destroyed with the reference, while carPos below is merely
    // forgotten and its object left alone.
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
    kothPoints.fill(0);
}

void GameModeController::StopGameModeEvents() {
    GameModeCheckpoint::PassedEvent.Remove(checkpointHandler);
    // With the id cleared, a repeated call passes kNoSubscription and not an id that was already
    // removed. Init, the stop methods and OnDestroy can therefore each call this without asking
    // whether another did.
    checkpointHandler = kNoSubscription;
}

void GameModeController::CreateCheckpoints() {
    // The old clones go before new ones are made, so two sets of triggers do not stand on the same
    // markers.
    for (const engine::Ref<engine::GameObject>& old : createdCheckpoints_) {
        if (old) {
            engine::DestroyImmediate(old.get());
        }
    }
    createdCheckpoints_.clear();
    modeCheckpoints.clear();

    const std::optional<glm::vec3> ringScale = rules().ringScale();
    // Without a game controller this is 0, the pass marks stay empty, and a mode that counts each
    // car once then drops every car. The cars must be in the controller before Init runs.
    const size_t carCount = static_cast<size_t>(std::max(CarCount(), 0));
    for (size_t i = 0; i < checkpoints.size(); ++i) {
        if (checkpoints[i] == nullptr) {
            // The empty slot keeps index and number equal: for markers A, null, C the checkpoint
            // of C has number 2 and sits at index 2.
            modeCheckpoints.push_back(nullptr);
            continue;
        }
        engine::GameObject* clone = CloneMarker(*checkpoints[i], &transform());
        auto* checkpoint = clone->AddComponent<GameModeCheckpoint>();
        checkpoint->num = static_cast<int>(i);
        checkpoint->carPassed.assign(carCount, false);
        createdCheckpoints_.push_back(clone);
        modeCheckpoints.push_back(checkpoint);

        // The ring is optional; without a template the checkpoint still triggers.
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
        // When the mode gives no scale, the ring keeps the one from its template.
        if (ringScale) {
            ring->transform().SetLocalScale(*ringScale);
        }
    }
}

void GameModeController::Update() {
    // This test covers the per-frame rules only; the checkpoint handler subscribed in Init has no
    // such condition.
    if (career::PlayerData::trainingRaces > 0) {
        return;
    }
    rules().Update(*this);
}

void GameModeController::EnduranceStop() {
    if (enduranceStop) {
        return;
    }
    // Set before Finish, so that a second call, even one made from inside Finish, does not report
    // car 0 again.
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
        // Finish takes just the car id, so the place has to be stored beforehand. It counts from 0
        // while standings count from 1: the leader's 1 becomes 0, a fourth place becomes 3.
        finishPlace = Standing(i) - 1;
        Finish(i);
        // The car is switched off only after its standing has been read and its finish reported.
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

int GameModeController::CarCount() const {
    return gameController != nullptr ? static_cast<int>(gameController->cars.size()) : 0;
}

int GameModeController::Standing(int carID) const {
    const TrackController* track = TrackController::instance;
    if (track == nullptr || carID < 0 || carID >= track->carCount()) {
        return 0;
    }
    return track->playerProgresses[static_cast<size_t>(carID)].currentPosition;
}

engine::Transform* GameModeController::CarTransform(int carID) const {
    // CarCount is 0 without a game controller, so the range check fails for every id and the
    // dereference behind it is not reached.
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

RaceView* GameModeController::View() const {
    return gameController != nullptr ? gameController->ui.get() : nullptr;
}

// The text is dropped silently when the HUD, the label or its text mesh is absent, so the rules
// can call this in a race without a HUD.
void GameModeController::SetLabel(ModeLabel label, const std::string& text) const {
    const RaceView* view = View();
    engine::GameObject* object = view != nullptr ? view->ModeLabelObject(label) : nullptr;
    if (object == nullptr) {
        return;
    }
    if (auto* mesh = object->GetComponentInChildren<engine::TextMesh>(true)) {
        mesh->SetText(text);
    }
}

}  // namespace race
