#pragma once

#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "foundation/EventDelegate.h"

namespace engine {
class TextMesh;
class Transform;
}  // namespace engine
namespace vehicle {
class Car;
}

namespace race {

class GameController;
class TrackCheckpoint;

// Follows every car around the track. Two independent measures of progress:
//
// - Checkpoints (trigger volumes numbered in driving order, 0 = start line) count laps and
//   lap times, decide the finish and catch wrong-way driving. A lap is 0, 1, ..., n-1, 0; the
//   first crossing of 0 opens lap counting. Two checkpoints passed in falling order (or the
//   last right after the start line) mean the car is going the wrong way.
// - Buoys (marker points along the racing line, index order) give each car a fine index,
//   updated every frame from the current buoy and its two neighbours only. The standings
//   read the lap as a loop that starts and ends at startBuoy: on a forward track S, S+1, ...,
//   last, 0, ..., S-1, so a car below S has wrapped and is ahead of any car above S.
//
// Standings order the cars strictly, as they stand on the track: finished cars first, in the
// order they finished; then the further along in buoys over the laps (a car not past the
// start buoy, on the grid or back behind it after driving backwards over it, counts the loop
// before the start; a car between the start buoy and the line, whichever lies first, belongs
// to the lap it is on geometrically, not to the one its checkpoints say); on one buoy the
// smaller distance ratio, and the car id last so that no two cars share a place.
//
// Creation (Awake, when the template is instantiated and before Init): the grid moves of the
// Overtake mode, Monza and Canyon. Bodies under the track are put to sleep in Start, once
// they have joined the physics world.
class TrackController : public engine::Component {
public:
    // Lap and checkpoint state of one car.
    class PlayerProgress {
    public:
        explicit PlayerProgress(int lapCount);

        int currentPosition = 1;  // standing, 1 = leading
        int currentLap = 0;       // completed laps
        int currentCheckpointNum = -1;
        int lastPassedCheckpointNum = -1;  // for the wrong-way rule
        std::vector<float> lapTimes;       // one entry per lap of the race, seconds
        float lastLapTime = 0.0f;          // race-timer value at the last lap completion
        float bestLapTime = -1.0f;         // -1 = none yet
        bool finished = false;
        int finishOrder = 0;  // 1 = the first car to finish; 0 = not finished
    };

    static inline TrackController* instance = nullptr;

    // Scene settings.
    bool isReverse = false;  // buoy indexes fall in the driving direction
    int lapCount = 1;
    int checkpointCount = -1;  // -1: all checkpoints
    std::vector<engine::Ref<TrackCheckpoint>> checkpoints;
    std::vector<engine::Ref<engine::Transform>> startLocations;  // index = car id
    std::vector<engine::Ref<engine::Transform>> buoys;
    int startBuoy = 0;  // 0: the track's default (Init)

    // State.
    engine::Ref<GameController> control;
    std::vector<PlayerProgress> playerProgresses;
    std::vector<engine::Ref<engine::Transform>> carsPositions;
    std::vector<int> carsBuoys;
    int prevCarBuoy = 0;  // the player's buoy index before its last change
    std::vector<bool> passedStart;
    bool isGoingCorrectWayGlobal = true;
    bool tmp = false;  // some car has been at buoy 0
    bool positionUpdateEnabled = false;
    bool overtakePlayerPass = false;
    int lastDisplayedPlayerPosition = -1;
    engine::Ref<engine::TextMesh> lapDisplay;
    engine::Ref<engine::TextMesh> bestLapDisplay;
    engine::Ref<engine::TextMesh> positionDisplay;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // Called by the race controller once the track is loaded; lapOverride -1 keeps lapCount.
    virtual void Init(GameController* control, int lapOverride = -1);
    // Numbers the checkpoints and arms the first.
    virtual void SetupCheckpoints();
    // Puts car i on grid slot i at the start buoy with fresh progress.
    virtual void SetupCars(const std::vector<engine::Ref<vehicle::Car>>& cars);
    virtual void ShowWrongWay();
    // Player (car 0) only; numbers outside the checkpoint list are ignored.
    virtual void ToggleCheckpoint(int player, int num, bool enable);
    // "lap+1/lapCount", scaling in.
    virtual void UpdateLapDisplayForPlayer(int lap);
    // The first buoy with the smallest squared distance; null without buoys.
    virtual engine::Transform* GetNearestBuoy(glm::vec3 position);

    // Subscribed to TrackCheckpoint::PassedEvent from Init until destruction.
    void CheckpointPassed(int carID, int checkpointNum);
    void LapFinished(int carID, PlayerProgress& progress);

    float GetBestLapTimeForPlayer(int id = 0) const;
    std::string GetBestLapTimeStringForPlayer(int id = 0) const;
    float GetTotalTimeForPlayer(int id = 0) const;
    std::string GetTotalTimeStringForPlayer(int id = 0) const;
    // Heading (degrees about +Y) of the buoy the player is at.
    float GetTrackAngleForPlayer() const;

    // Moves each car's buoy index and ranks the cars; nothing with 15 buoys or fewer.
    void UpdatePositions();
    // Standing of one car, 1 = leading.
    int CalcPosition(int carID);
    void UpdatePositionDisplayForPlayer(int position);
    void UpdatePosForSurvival();
    // "1/lapCount" without animation.
    void UpdateLapsOnInit();

    int carCount() const { return static_cast<int>(playerProgresses.size()); }

protected:
    // Whether the start checkpoint after the last one completes a lap; a point-to-point
    // course ends at its last checkpoint only.
    virtual bool LapClosesAtStart() const { return true; }

private:
    // Next-to-previous squared distance ratio of a car at its buoy (inverted on a reverse
    // track): smaller is further along.
    float DistanceRatio(int carID) const;
    // Buoys from the start buoy to a car's buoy in the driving direction: 0 on the start buoy,
    // the buoy count - 1 on the last buoy before it.
    int LoopIndex(int buoy) const;
    // Buoys from the start buoy of lap 0 to car c in the driving direction, over the laps it
    // has driven: negative before the start buoy (on the grid, or back behind it), and the
    // line's own offset from the start buoy taken into account.
    long long BuoysAlong(int c) const;
    // Whether car o stands ahead of car c on the track (the order above).
    bool IsAhead(int o, int c) const;
    void ShowBestLap(float seconds);
    static void ScaleIn(engine::TextMesh& label, glm::vec3 restScale);

    SubscriptionId passedSubscription_ = kNoSubscription;
    int finishedCars_ = 0;
    glm::vec3 lapDisplayScale_{1.0f};
    glm::vec3 bestLapDisplayScale_{1.0f};
};

}  // namespace race
