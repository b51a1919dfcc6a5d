#pragma once

#include <functional>
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "opponents/RecordingFile.h"
#include "setup/CarModel.h"

namespace engine {
class Rigidbody;
class Transform;
}  // namespace engine

namespace opponents {

// Moves the car it sits on along a recording, against the race clock.
//
// Play puts the car's own pose in front of the recording (stamped timeAdjustment, the
// "now" of a clock at 0) and starts at index 4, so the first leg runs from where the car
// stands straight to the fifth recorded snapshot, eased in (t squared) so the car pulls away.
// Then, after all per-frame work of every frame: now = race clock + timeAdjustment; the index
// moves on while now is past the next snapshot's time; the position is interpolated between
// the two snapshots (t clamped to 0..1) and the rotation follows the next snapshot's along the
// shorter arc at 0.4 t a frame, so it lags and smooths the recorded one; the wheels spin by
// the frame's squared travel x 2000 / pi degrees. The recording has ended, and playback
// stops, at the next-to-last snapshot (a saved recording ends with two equal ones).
//
// Recordings come from a snapshot list, a file of the current track's folder (by name, by a
// random unplayed one or the newest of this car's type) or the shipped ones (RecordingManager).
// While it plays, a car's rigid body is kinematic, so only the recording moves it. The race
// clock comes from whoever plays the recording (raceClock); without one it stands at 0.
class RecordingPlayer : public engine::Component {
public:
    // A recording from the track folder is played only with more snapshots than this.
    static constexpr size_t kMinFileSnapshots = 9;
    // Play needs the fifth recorded snapshot.
    static constexpr size_t kMinSnapshots = 5;
    static constexpr int kFirstLegIndex = 4;
    static constexpr float kRotationFollow = 0.4f;
    static constexpr float kStopDelaySeconds = 1.5f;

    // Settings.
    std::vector<engine::Ref<engine::Transform>> wheels;
    std::function<float()> raceClock;

    // State.
    std::vector<Snapshot> snapshots;
    int currentSnapshotNum = 0;
    Snapshot currentSnapshot;
    Snapshot nextSnapshot;
    float timeAdjustment = 0.0f;
    glm::vec3 wheelRotation{0.0f};
    glm::vec3 angle{0.0f};
    std::string playedFilename;
    // Per car type name, the files played since the start (or since Reset).
    static inline std::map<std::string, std::vector<std::string>, std::less<>> usedRecordings;

    RecordingPlayer();
    void Awake() override;
    void LateUpdate() override;
    void OnDisable() override;

    // False, and nothing played, for fewer than kMinSnapshots snapshots.
    bool Play(std::vector<Snapshot> recording, float timeAdjustment = -1.0f);
    // The file of the current track's folder; false for a refused name, a missing or malformed
    // file, or kMinFileSnapshots snapshots or fewer (the reason goes to the log).
    bool PlayFromFile(std::string_view filename, float timeAdjustment = 0.0f);
    // A random saved recording of this car's type not played yet.
    bool PlayRandomForCurrentCar(float timeAdjustment = 0.0f);
    // The newest saved recording of this car's type.
    bool PlayLastForCurrentCar(float timeAdjustment = 0.0f);
    // A random shipped recording of this car's type for the current track.
    bool PlayFromBuiltin(float timeAdjustment = 0.0f);
    void Stop();
    // Stops 1.5 s from now, replacing a stop already pending.
    void StopAfterDelay();
    // Deletes the file last played from the current track's folder and forgets its name.
    void DeleteCurrentlyPlayed();
    static void Reset();

    bool playing() const { return enabled(); }

private:
    bool CarType(setup::CarModel& type) const;
    void SetKinematic(bool kinematic);

    engine::Ref<engine::Rigidbody> body_;
    bool bodyWasKinematic_ = false;
    glm::vec3 lastPosition_{0.0f};
};

}  // namespace opponents
