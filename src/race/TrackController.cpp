/*
 * Follows the cars round the track to rank them, count and time their laps and write the player's
 * HUD labels. Init must have connected the labels and checkpoints and settled the start buoy and
 * lap count before SetupCars sizes the per-car lists. From then on two inputs drive it: Update
 * moves each car along the loop of buoys and ranks it, while checkpoint events advance its lap.
 * The ranking combines both, since a car's distance is its laps plus its place among the buoys.
 * Car 0 is the player, and the rules of the current game mode can override many of the steps.
 */
#include "race/TrackController.h"

#include <algorithm>
#include <numeric>
#include <utility>

#include "career/GameTexts.h"
#include "career/PlayerData.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/TextMesh.h"
#include "engine/tween/Tween.h"
#include "race/GameController.h"
#include "race/GameModeController.h"
#include "race/RaceView.h"
#include "race/Timer.h"
#include "race/TrackCheckpoint.h"
#include "race/modes/ModeRules.h"
#include "setup/Global.h"
#include "vehicle/Car.h"

namespace race {
namespace {

constexpr int kMinBuoysForStandings = 16;
constexpr float kScaleInSeconds = 0.5f;

// The square keeps the order of distances, which is enough for comparing them, and saves a root
// per buoy.
float Distance2(glm::vec3 a, glm::vec3 b) {
    const glm::vec3 d = a - b;
    return glm::dot(d, d);
}

std::string Fraction(int a, int b) {
    return std::to_string(a) + "/" + std::to_string(b);
}

const ModeRules& Rules() {
    return ModeRules::For(setup::Global::gameMode);
}

}  // namespace

// A negative lap count gives an empty table instead of a huge one after the cast. LapFinished
// checks the table's size before writing.
TrackController::PlayerProgress::PlayerProgress(int lapCount)
    : lapTimes(static_cast<size_t>(std::max(lapCount, 0)), 0.0f) {}

void TrackController::Awake() {
    const ModeRules& rules = Rules();
    const std::span<const glm::vec3> grid = rules.gridPositions();
    // Stops at the shorter list, so a mode with no grid of its own leaves the start places as they
    // are.
    for (size_t i = 0; i < grid.size() && i < startLocations.size(); ++i) {
        if (startLocations[i] != nullptr) {
            startLocations[i]->SetLocalPosition(grid[i]);
        }
    }
    // The track-specific corrections below need the race's track and a first start place. They
    // come after the mode's grid so that they win for that place.
    if (!setup::Global::raceData || !setup::Global::raceData->trackInfo || startLocations.empty() ||
        startLocations[0] == nullptr) {
        return;
    }
    engine::Transform& pole = *startLocations[0];
    switch (setup::Global::raceData->trackInfo->track) {
        case setup::TrackInfo::Track::Monza:
            if (!rules.movesMonzaPole()) {
                break;
            }
            if (isReverse) {
                pole.SetLocalPosition({33.4931f, 1.0f, 16.10084f});
            } else if (!setup::Global::isTrialRace && career::PlayerData::trainingRaces <= 0) {
                // The tutorial keeps its grid, and so does every training race, which is
                // built on the tutorial's template.
                pole.SetLocalPosition({0.0f, 1.0f, 15.98174f});
            }
            break;
        case setup::TrackInfo::Track::Canyon:
            pole.SetLocalPosition({39.32205f, 93.59132f, 129.0846f});
            break;
        default:
            break;
    }
}

void TrackController::Start() {
    // Bodies join the world at the next step; attach them now so they can be put to sleep.
    engine::PhysicsWorld::Instance().SyncTransforms();
    for (engine::Rigidbody* body : gameObject().GetComponentsInChildren<engine::Rigidbody>()) {
        body->Sleep();
    }
}

void TrackController::OnDestroy() {
    // The subscription calls back into this object, so it has to go before the object does.
    TrackCheckpoint::PassedEvent.Remove(passedSubscription_);
    passedSubscription_ = kNoSubscription;
    if (instance == this) {
        instance = nullptr;
    }
}

void TrackController::Init(GameController* raceControl, int lapOverride) {
    instance = this;
    control = raceControl;
    // -1 keeps the lap count already set.
    if (lapOverride != -1) {
        lapCount = lapOverride;
    }

    // The HUD's labels, where it has them.
    if (const RaceView* view = control != nullptr ? control->ui.get() : nullptr) {
        for (auto [label, from] : {std::pair{&lapDisplay, view->LapLabel()},
                                   std::pair{&bestLapDisplay, view->BestLapLabel()},
                                   std::pair{&positionDisplay, view->PlaceLabel()}}) {
            if (from != nullptr) {
                *label = from;
            }
        }
    }
    // Taken before the first pop animation, because ScaleIn returns to this size. Read during a
    // tween it would capture an enlarged label.
    if (lapDisplay != nullptr) {
        lapDisplayScale_ = lapDisplay->transform().localScale();
    }
    if (bestLapDisplay != nullptr) {
        // Empty until the first best lap; the HUD's own hiding of the label stays in force.
        bestLapDisplayScale_ = bestLapDisplay->transform().localScale();
        bestLapDisplay->SetText("");
    }

    SetupCheckpoints();

    // Dropping an earlier subscription first keeps a second Init from counting each pass twice.
    TrackCheckpoint::PassedEvent.Remove(passedSubscription_);
    passedSubscription_ = TrackCheckpoint::PassedEvent.Add(
        [this](int carID, int checkpointNum) { CheckpointPassed(carID, checkpointNum); }, this);

    // 0 stands for not set, so a start buoy given beforehand is kept along with its isReverse. For
    // the tracks listed, isReverse tells whether the cars drive towards falling buoy indexes;
    // Country leaves it as it was.
    if (startBuoy == 0 && setup::Global::raceData && setup::Global::raceData->trackInfo) {
        const setup::TrackInfo& info = *setup::Global::raceData->trackInfo;
        switch (info.track) {
            case setup::TrackInfo::Track::Monza:
                startBuoy = 342;
                isReverse = info.reversed;
                break;
            case setup::TrackInfo::Track::Canyon:
                // Its buoys are laid against the normal driving direction.
                startBuoy = 243;
                isReverse = !info.reversed;
                break;
            case setup::TrackInfo::Track::Country:
                startBuoy = info.reversed ? 355 : 427;
                break;
            default:
                break;
        }
    }

    // With fewer than 16 buoys the neighbour search and the ranking are switched off, and a car
    // gets its place when it finishes.
    positionUpdateEnabled = static_cast<int>(buoys.size()) >= kMinBuoysForStandings;
    UpdateLapDisplayForPlayer(0);
}

void TrackController::SetupCheckpoints() {
    // The number is the position in the list, which is what CheckpointPassed compares, so the list
    // must be in driving order.
    for (size_t i = 0; i < checkpoints.size(); ++i) {
        if (checkpoints[i] != nullptr) {
            checkpoints[i]->num = static_cast<int>(i);
        }
    }
    // -1 takes the count from the list; another value set beforehand stays.
    if (checkpointCount == -1) {
        checkpointCount = static_cast<int>(checkpoints.size());
    }
    if (!checkpoints.empty() && checkpoints[0] != nullptr) {
        checkpoints[0]->ToggleActive(true);
    }
}

void TrackController::SetupCars(const std::vector<engine::Ref<vehicle::Car>>& cars) {
    const size_t n = cars.size();
    // A start buoy the list does not hold would index past it; such a track shows no
    // standings anyway unless its data is broken, and then index 0 is the safe start.
    const int startIndex =
        startBuoy >= 0 && startBuoy < static_cast<int>(buoys.size()) ? startBuoy : 0;
    // Everything per car is replaced, so calling this again starts the race's bookkeeping afresh.
    // It copies lapCount into the lap tables, which is why the lap count must be final by now.
    playerProgresses.assign(n, PlayerProgress(lapCount));
    finishedCars_ = 0;
    carsPositions.assign(n, nullptr);
    carsBuoys.assign(n, startIndex);
    passedStart.assign(n, false);
    prevCarBuoy = startIndex;
    for (size_t i = 0; i < n; ++i) {
        // A missing car keeps its index and a null position, which UpdatePositions skips, so the
        // other cars' ids do not shift.
        if (cars[i] == nullptr) {
            continue;
        }
        engine::Transform& car = cars[i]->transform();
        if (i < startLocations.size() && startLocations[i] != nullptr) {
            car.SetPositionAndRotation(startLocations[i]->position(),
                                       startLocations[i]->rotation());
        }
        carsPositions[i] = &car;
    }
}

void TrackController::Update() {
    UpdatePositions();
    if (playerProgresses.empty()) {
        return;
    }
    UpdatePositionDisplayForPlayer(Rules().DisplayedStanding(GameModeController::instance,
                                                             playerProgresses[0].currentPosition));
}

void TrackController::UpdatePositions() {
    if (!positionUpdateEnabled) {
        return;
    }
    const int count = static_cast<int>(buoys.size());
    const int n = std::min(carCount(), static_cast<int>(carsBuoys.size()));
    for (int c = 0; c < n; ++c) {
        if (carsPositions[c] == nullptr) {
            continue;
        }
        const glm::vec3 p = carsPositions[c]->position();
        // Kept because the start test below needs to know where the car came from as well as where
        // it is.
        const int before = carsBuoys[c];
        int b = before;
        const int prev = b == 0 ? count - 1 : b - 1;
        const int next = b == count - 1 ? 0 : b + 1;
        const float dp = Distance2(p, buoys[prev]->position());
        const float dc = Distance2(p, buoys[b]->position());
        const float dn = Distance2(p, buoys[next]->position());
        // The car moves at most one buoy per call, to a neighbour nearer than its present one. At
        // buoy 7 with squared distances 90, 40 and 25 to buoys 6, 7 and 8 it goes to 8. If both
        // neighbours are nearer the two steps cancel out. Searching only neighbours also keeps a
        // car from jumping to a piece of road that merely runs close by.
        if (dn < dc) {
            if (b == count - 1) {
                b = 0;
            } else {
                if (c == 0) {
                    prevCarBuoy = b;
                }
                ++b;
            }
        }
        if (dp < dc) {
            if (b == 0) {
                b = count - 1;
            } else {
                if (c == 0) {
                    prevCarBuoy = b;
                }
                --b;
            }
        }
        carsBuoys[c] = b;
        // Back over the start buoy, against the driving direction: behind the start again,
        // not at the end of the lap.
        if (before == startBuoy && LoopIndex(b) == count - 1) {
            passedStart[c] = false;
        }
        // Come to the start buoy: past the start in this frame's ranking already, so that a
        // car on it is not both before the start and at the beginning of the lap.
        if (!passedStart[c] && b == startBuoy) {
            passedStart[c] = true;
        }
        // Overrides the test above: a start buoy reached while the wrong-way flag is up does not
        // count as passing the start.
        if (!isGoingCorrectWayGlobal && b == startBuoy) {
            passedStart[c] = false;
        }
        playerProgresses[c].currentPosition = CalcPosition(c);
    }
}

// Squared distance to the buoy ahead divided by that to the buoy behind, so a smaller ratio means
// farther along. At 4 m from the one ahead and 6 m from the one behind it is 16 / 36, about 0.44.
// With isReverse the lower index is the one ahead, hence the swap.
float TrackController::DistanceRatio(int carID) const {
    const int count = static_cast<int>(buoys.size());
    const int b = carsBuoys[carID];
    const glm::vec3 p =
        carsPositions[carID] != nullptr ? carsPositions[carID]->position() : glm::vec3(0.0f);
    const float dp = Distance2(p, buoys[b == 0 ? count - 1 : b - 1]->position());
    const float dn = Distance2(p, buoys[b == count - 1 ? 0 : b + 1]->position());
    return isReverse ? dp / dn : dn / dp;
}

// Steps from the start buoy in driving direction, from 0 to count - 1. The remainder of a negative
// number is negative in C++, so count is added and the remainder taken again: with 300 buoys,
// start 243 and isReverse, buoy 245 gives -2 and then 298, two short of the start.
int TrackController::LoopIndex(int buoy) const {
    const int count = static_cast<int>(buoys.size());
    const int along = isReverse ? startBuoy - buoy : buoy - startBuoy;
    return ((along % count) + count) % count;
}

// A car's distance in buoys, comparable across laps. The lap changes at the checkpoint line but
// the loop index at the start buoy, and these need not be the same place, so the cases below keep
// the sum from jumping by a lap between them.
long long TrackController::BuoysAlong(int c) const {
    const long long count = static_cast<long long>(buoys.size());
    const PlayerProgress& progress = playerProgresses[c];
    long long along = LoopIndex(carsBuoys[c]);
    // On the grid, behind the start: with 100 buoys, index 97 becomes -3, so the car ranks behind
    // one that has passed the start and stands at 2.
    if (!passedStart[c]) {
        along -= count;
    } else if (along < count / 2 && progress.currentCheckpointNum == checkpointCount - 1 &&
               checkpointCount > 1) {
        // Past the start buoy but not yet over the line that lies beyond it: still the end of
        // the lap.
        along += count;
    } else if (along >= count / 2 && progress.currentCheckpointNum == 0 &&
               progress.currentLap > 0) {
        // Over the line but not yet at the start buoy beyond it: the very beginning of the lap.
        along -= count;
    }
    // With 100 buoys and 4 checkpoints, a car at index 1 still on lap 0 with checkpoint 3 behind
    // it counts 1 + 100 = 101. Once over the line it is on lap 1 with checkpoint 0 and counts 100
    // + 1, again 101.
    return static_cast<long long>(progress.currentLap) * count + along;
}

// Finished cars come before running ones and keep their order of finishing, however they drive on.
// Running cars compare by buoys, then by the ratio between two buoys, and last by index, so that
// two cars level in everything still get different places.
bool TrackController::IsAhead(int o, int c) const {
    const PlayerProgress& other = playerProgresses[o];
    const PlayerProgress& own = playerProgresses[c];
    if (other.finished || own.finished) {
        if (other.finished != own.finished) {
            return other.finished;
        }
        return other.finishOrder < own.finishOrder;
    }
    const long long ko = BuoysAlong(o);
    const long long kc = BuoysAlong(c);
    if (ko != kc) {
        return ko > kc;
    }
    const float ro = DistanceRatio(o);
    const float rc = DistanceRatio(c);
    if (ro != rc) {
        return ro < rc;
    }
    return o < c;
}

// The mode is asked first and may settle the place outright, then it may give a place for the
// start phase. Only after both is the field counted, and the mode may still adjust that result.
int TrackController::CalcPosition(int c) {
    const int n = carCount();
    const ModeRules& rules = Rules();
    const GameModeController* mode = GameModeController::instance;

    // The player is ranked first in UpdatePositions, so the flag is cleared before the other cars
    // are ranked in that frame.
    if (c == 0) {
        overtakePlayerPass = false;
    }
    if (const std::optional<int> decided = rules.StandingOverride(*this, mode, c)) {
        return *decided;
    }
    // Latches the first time buoy 0 is reached, by the player or, if the mode says so, by another
    // car. It comes before StartStanding, which is handed this object and so sees the new value.
    if (carsBuoys[c] == 0 && !tmp && (rules.anyCarMarksLoop() || c == 0)) {
        tmp = true;
    }
    if (const std::optional<int> start = rules.StartStanding(*this, c)) {
        return *start;
    }

    // The place is one more than the number of cars ahead: with two ahead it is 3. Whether the
    // player is among them goes to the mode separately.
    int position = 1;
    bool playerAhead = false;
    for (int o = 0; o < n; ++o) {
        if (o != c && IsAhead(o, c)) {
            ++position;
            playerAhead |= o == 0;
        }
    }

    return rules.AdjustStanding(*this, mode, position, playerAhead);
}

void TrackController::UpdatePositionDisplayForPlayer(int position) {
    // Here the second number can change while the place does not, as from 3/4 to 3/3, so the label
    // is written without looking for a changed place.
    if (Rules().countsCarsLeft()) {
        const GameModeController* mode = GameModeController::instance;
        if (positionDisplay != nullptr) {
            positionDisplay->SetText(Fraction(position, mode ? mode->last : carCount()));
        }
        lastDisplayedPlayerPosition = position;
        return;
    }
    // Skips rebuilding the text in frames where the place is the same.
    if (position == lastDisplayedPlayerPosition) {
        return;
    }
    lastDisplayedPlayerPosition = position;
    if (positionDisplay != nullptr) {
        positionDisplay->SetText(Fraction(position, carCount()));
    }
}

// Ranks at once instead of waiting for the next Update, and shows the plain place without asking
// the mode for a displayed one.
void TrackController::UpdatePosForSurvival() {
    UpdatePositions();
    if (!playerProgresses.empty()) {
        UpdatePositionDisplayForPlayer(playerProgresses[0].currentPosition);
    }
}

void TrackController::CheckpointPassed(int carID, int checkpointNum) {
    if (carID < 0 || carID >= carCount()) {
        return;
    }
    const ModeRules& rules = Rules();
    GameModeController* mode = GameModeController::instance;
    PlayerProgress& progress = playerProgresses[carID];
    // The mode may translate the number, so the rest works with k and not with the number from the
    // event.
    const int k = rules.CheckpointIndex(checkpointNum);
    rules.TrackCheckpointPassed(*this, mode, k);
    const bool decided = mode != nullptr && mode->playerFinished;

    // With 4 checkpoints, a car at 1 must come to 2. From 3 it may come to 0 if the lap closes at
    // the start. Once the mode has decided the race, any checkpoint is accepted.
    const bool inOrder =
        k == progress.currentCheckpointNum + 1 ||
        (k == 0 && progress.currentCheckpointNum == checkpointCount - 1 && LapClosesAtStart()) ||
        decided;
    if (inOrder) {
        ToggleCheckpoint(carID, k, false);
        // Counted up and not set to k: closing the lap at checkpoint 0 takes 3 to 4, which meets
        // the lap test below. LapFinished then puts it back to 0.
        ++progress.currentCheckpointNum;
        progress.lastPassedCheckpointNum = checkpointCount;
        if ((progress.currentCheckpointNum >= checkpointCount || decided) &&
            rules.completesLaps()) {
            LapFinished(carID, progress);
        }
        // Has to follow LapFinished, so that after a completed lap it is checkpoint 1 that gets
        // armed. A number past the end is ignored by ToggleCheckpoint.
        ToggleCheckpoint(carID, progress.currentCheckpointNum + 1, true);
        return;
    }

    // Out of order, so look for a car driving backwards: it meets the checkpoint one below the
    // last. With 4 checkpoints, a car that turns round after 2 meets 2 again, which is just noted,
    // and then 1, which is the wrong way. Backing from the start into 3 is noticed at once,
    // because last is then 4.
    const int last =
        progress.lastPassedCheckpointNum == -1 ? checkpointCount : progress.lastPassedCheckpointNum;
    const bool wrongWay = k == last - 1 || (last == 0 && k == checkpointCount - 1);
    // Cleared by an out-of-order pass that is wrong and set by one that is not. UpdatePositions
    // reads it at the start buoy.
    isGoingCorrectWayGlobal = !wrongWay;
    progress.lastPassedCheckpointNum = k;
    if (carID == 0 && wrongWay) {
        ShowWrongWay();
    }
}

void TrackController::LapFinished(int carID, PlayerProgress& progress) {
    GameModeController* mode = GameModeController::instance;

    // A finished car keeps driving, but its lap table is complete.
    if (Rules().timesLaps() && !progress.finished && progress.currentLap >= 0 &&
        progress.currentLap < static_cast<int>(progress.lapTimes.size())) {
        const float now = Timer::time;
        // The clock runs through the race, so a lap is the difference between two crossings: 62 s
        // at the last one and 120 s now give 58 s.
        const float lapTime = now - progress.lastLapTime;
        progress.lapTimes[static_cast<size_t>(progress.currentLap)] = lapTime;
        progress.lastLapTime = now;
        // A negative best means there is none yet. An equal time counts as a new best and is shown
        // again.
        if (progress.bestLapTime < 0.0f || lapTime <= progress.bestLapTime) {
            progress.bestLapTime = lapTime;
            if (carID == 0) {
                ShowBestLap(lapTime);
            }
        }
    }

    // Raised after the lap table is written, which uses the old number as its index, and before
    // the finish test, which needs the laps completed.
    ++progress.currentLap;
    progress.currentCheckpointNum = 0;

    // When the mode has decided the race, the player is reported finished here, whatever the lap
    // count says.
    if (mode != nullptr && mode->playerFinished && control != nullptr) {
        control->RaceFinished(0);
    }

    if (progress.currentLap < lapCount) {
        if (carID == 0) {
            UpdateLapDisplayForPlayer(progress.currentLap);
        }
    } else if (!progress.finished) {
        // Set once, so further laps change neither the finishing order nor the report. The order
        // starts at 1 and IsAhead ranks finished cars by it.
        progress.finished = true;
        progress.finishOrder = ++finishedCars_;
        if (!positionUpdateEnabled) {
            // Without standings on the way (the Desert) a finished car still has its place.
            progress.currentPosition = progress.finishOrder;
        }
        // The mode's events stop before the result is reported, so that they are not still running
        // when the controller handles the finish.
        if (mode != nullptr) {
            mode->StopGameModeEvents();
        }
        if (control != nullptr) {
            control->RaceFinished(carID);
        }
    }
}

void TrackController::ShowWrongWay() {
    if (control != nullptr) {
        control->PlayerGoesWrongWay();
    }
}

// Only the player's progress arms and disarms checkpoints; other cars call this too but change
// nothing. Numbers outside the list are expected, as after the last checkpoint.
void TrackController::ToggleCheckpoint(int player, int num, bool enable) {
    if (player != 0 || num < 0 || num >= static_cast<int>(checkpoints.size()) ||
        checkpoints[static_cast<size_t>(num)] == nullptr) {
        return;
    }
    checkpoints[static_cast<size_t>(num)]->ToggleActive(enable);
}

void TrackController::UpdateLapDisplayForPlayer(int lap) {
    if (lapDisplay == nullptr) {
        return;
    }
    // Laps count from 0 inside and from 1 on the label, so lap 0 of 3 reads 1/3.
    lapDisplay->SetText(Fraction(lap + 1, lapCount));
    ScaleIn(*lapDisplay, lapDisplayScale_);
}

// Writes the first lap's text without the pop animation.
void TrackController::UpdateLapsOnInit() {
    if (lapDisplay != nullptr) {
        lapDisplay->SetText(Fraction(1, lapCount));
    }
}

void TrackController::ShowBestLap(float seconds) {
    if (bestLapDisplay == nullptr) {
        return;
    }
    bestLapDisplay->SetText(std::string(career::GameTexts::Get("优秀")) + " " +
                            Timer::FormatTime(seconds));
    ScaleIn(*bestLapDisplay, bestLapDisplayScale_);
}

void TrackController::ScaleIn(engine::TextMesh& label, glm::vec3 restScale) {
    // From the label's rest size, so a second call while one runs does not grow it; the new
    // scale tween replaces the running one.
    engine::GameObject& object = label.gameObject();
    object.transform().SetLocalScale(restScale);
    engine::Tween::ScaleFrom(object, restScale * 2.0f, kScaleInSeconds);
}

// Looks through the whole list, unlike the neighbour search in UpdatePositions, so it works for a
// position not followed before. Null comes back when the list holds no buoy.
engine::Transform* TrackController::GetNearestBuoy(glm::vec3 position) {
    engine::Transform* nearest = nullptr;
    float best = 0.0f;
    for (const engine::Ref<engine::Transform>& ref : buoys) {
        engine::Transform* buoy = ref.get();
        if (buoy == nullptr) {
            continue;
        }
        const float d = Distance2(position, buoy->position());
        if (nearest == nullptr || d < best) {
            nearest = buoy;
            best = d;
        }
    }
    return nearest;
}

// -1 for an unknown car, which FormatTime shows as 00:00:00, the same as a car without a best lap.
float TrackController::GetBestLapTimeForPlayer(int id) const {
    if (id < 0 || id >= carCount()) {
        return -1.0f;
    }
    return playerProgresses[static_cast<size_t>(id)].bestLapTime;
}

std::string TrackController::GetBestLapTimeStringForPlayer(int id) const {
    return Timer::FormatTime(GetBestLapTimeForPlayer(id));
}

float TrackController::GetTotalTimeForPlayer(int id) const {
    if (id < 0 || id >= carCount()) {
        return 0.0f;
    }
    // Laps not yet driven stand at 0, so the sum covers completed laps and leaves out the running
    // one.
    const std::vector<float>& laps = playerProgresses[static_cast<size_t>(id)].lapTimes;
    return std::accumulate(laps.begin(), laps.end(), 0.0f);
}

std::string TrackController::GetTotalTimeStringForPlayer(int id) const {
    return Timer::FormatTime(GetTotalTimeForPlayer(id));
}

// The heading of the buoy the player is at, in degrees. It is 0 before SetupCars has run or when
// that buoy is missing, so 0 can also mean that nothing is known.
float TrackController::GetTrackAngleForPlayer() const {
    if (carsBuoys.empty() || carsBuoys[0] < 0 || carsBuoys[0] >= static_cast<int>(buoys.size()) ||
        buoys[static_cast<size_t>(carsBuoys[0])] == nullptr) {
        return 0.0f;
    }
    return buoys[static_cast<size_t>(carsBuoys[0])]->eulerAngles().y;
}

}  // namespace race
