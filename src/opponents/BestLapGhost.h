#pragma once

#include <filesystem>
#include <functional>
#include <future>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "opponents/RecordingFile.h"
#include "setup/CarModel.h"

namespace engine {
class GameObject;
}
namespace vehicle {
class Car;
}

namespace opponents {

class Recorder;
class RecordingPlayer;

// What the best-lap ghost reads of the race. The race fills it when it adds the ghost.
struct BestLapLink {
    // The course whose laps compare with each other ("MonzaNor", "DesertNorCourse2"): the
    // folder of its best laps. Empty keeps nothing.
    std::string course;
    std::function<float()> raceClock;
    std::function<bool()> raceStarted;
    // Laps the player has completed with a time.
    std::function<int()> timedLaps;
    // The race clock when the player's current lap began (when the last timed one ended).
    std::function<float()> lapStartClock;
    // The player's race is over: no lap starts after this one.
    std::function<bool()> playerFinished;
};

// Keeps the player's best lap of each course and car model, and races it as a ghost.
//
// A Recorder on the player's car samples it from the start: on its turn and height triggers
// and every kSecondsBetweenSnapshots of race clock, so the straights replay at the speed they
// were driven. Each lap the player completes is cut out of it: the pose where the lap began at
// time 0, the snapshots between, and the pose where it ended at the lap's time, twice (a
// recording ends with two equal snapshots). A lap faster than the stored one, to the
// millisecond the file keeps, replaces it at once: Ghosts/<course>/<Model>.txt in the data
// folder, in the recording file format, written whole on a worker thread so that the synced
// write does not hold up the frame. A stored lap's time is its last snapshot's.
//
// With the ghost on and a lap stored, a see-through car of the player's model
// (CarCatalogue::BuildGhost: no physics, on the ghost layer) waits on the lap's first pose and
// replays the stored lap from the start, and again from every lap start of the player's, with
// a RecordingPlayer on the lap's own clock; when its lap is over it hides until the next.
// Nothing of it reaches the race: no car sees, hits or counts it, and it draws no random
// numbers, so every real car drives as it would without it.
class BestLapGhost : public engine::Component {
public:
    static constexpr const char* kFolderName = "Ghosts";
    static constexpr float kSecondsBetweenSnapshots = 0.25f;

    struct Report {
        // A stored lap was raced as a ghost.
        bool raced = false;
        // The player's best lap of this race was faster than the ghost's, to the millisecond.
        bool beaten = false;
        float ghostLapSeconds = -1.0f;       // -1 without a ghost
        float playerBestLapSeconds = -1.0f;  // -1 before the player's first lap
    };

    static std::filesystem::path FolderFor(std::string_view course);
    static std::string FileNameFor(setup::CarModel model);
    // The stored best lap; empty when there is none, or when it is malformed (logged).
    static std::vector<Snapshot> LoadBest(std::string_view course, setup::CarModel model);
    // A stored lap's time: its last snapshot's; -1 for an empty lap.
    static float LapSeconds(std::span<const Snapshot> lap);
    // Seconds to whole milliseconds, as the file keeps them.
    static long long Milliseconds(float seconds);
    // The lap between two poses of a recording: begin at time 0, the snapshots between them
    // with their times from beginClock, clamped into the lap, and end at endClock - beginClock,
    // twice.
    static std::vector<Snapshot> CutLap(const Snapshot& begin, std::span<const Snapshot> between,
                                        const Snapshot& end, float beginClock, float endClock);

    // Starts keeping the player's laps; with raceGhost, races the stored lap of the model.
    void Init(vehicle::Car& player, setup::CarModel model, BestLapLink link, bool raceGhost);
    void LateUpdate() override;
    void OnDestroy() override;

    Report report() const;
    // Waits for the best lap being written, if one is; false when it could not be written.
    bool FinishSaving();
    // The see-through car; null when no ghost races.
    engine::GameObject* ghostCar() const { return ghost_.get(); }

private:
    void StartGhostLap();
    void LapCompleted();

    BestLapLink link_;
    setup::CarModel model_ = setup::CarModel::Bullet;
    engine::Ref<Recorder> recorder_;
    engine::Ref<engine::GameObject> ghost_;
    engine::Ref<RecordingPlayer> ghostPlayer_;
    // The lap the ghost races: the stored best when the race began.
    std::vector<Snapshot> ghostLap_;
    float ghostLapSeconds_ = -1.0f;
    // The best stored now (replaced during the race when beaten).
    float storedLapSeconds_ = -1.0f;
    // The write of a new best lap, and the best before it, kept should the write fail.
    std::future<bool> saving_;
    float lapSecondsBeforeSave_ = -1.0f;
    float playerBestLapSeconds_ = -1.0f;
    bool started_ = false;
    bool ghostRaced_ = false;
    int lapsSeen_ = 0;
    float lapBeginClock_ = 0.0f;
    // When the lap the ghost races began; the player's next may have begun since.
    float ghostLapBeginClock_ = 0.0f;
    // Where in the recording the current lap's first pose is.
    size_t lapBeginIndex_ = 0;
};

}  // namespace opponents
