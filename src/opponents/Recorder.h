#pragma once

#include <functional>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Component.h"
#include "opponents/RecordingFile.h"

namespace opponents {

// Records the drive of the car it sits on as pose snapshots, and saves them as the next
// recording of the car's type in the current track's folder (RecordingFolder).
//
// Sampling, after all per-frame work of every frame while enabled: a snapshot when the car has
// turned at least angleDiffForSnapshot degrees since the last turn snapshot (which moves only
// the rotation reference), else when its height differs from the last height snapshot's by
// more than heightDiffForSnapshot (which moves only the height reference); a car driving
// straight on level ground takes none. secondsBetweenSnapshots, when above 0, adds a snapshot
// once that much race clock has passed since the last one of any kind (the best-lap ghost uses
// it so that its straights replay at the speed they were driven); 0 leaves it out.
//
// The race clock comes from the race (raceClock); without one every snapshot is stamped 0.
// Created disabled unless recordOnCreation is set, which starts recording at once.
class Recorder : public engine::Component {
public:
    using Snapshot = opponents::Snapshot;
    static constexpr size_t kInitialCapacity = 1000;

    // Settings.
    float angleDiffForSnapshot = 3.0f;
    float heightDiffForSnapshot = 0.1f;
    float secondsBetweenSnapshots = 0.0f;
    bool recordOnCreation = false;
    std::function<float()> raceClock;

    // State.
    std::vector<Snapshot> snapshots;
    // The first save happened; later saves do nothing.
    bool wasSaved = false;

    Recorder();
    void Awake() override;
    void LateUpdate() override;

    // A snapshot now, its rotation and height as the references; sampling on.
    void StartRecording();
    void StopRecording();
    const std::vector<Snapshot>& GetSnapshots() const { return snapshots; }
    // Appends the car's pose at the current race clock.
    void TakeSnapshot();

    // Ends the recording with two snapshots of the car as it now stands and saves it as the
    // next recording of the car's type (Car::type); returns the file's name. Empty, and
    // nothing written, when there are no snapshots, the recording was saved before, there is
    // no race track or car type, or the disk refused the file.
    std::string SaveSnapshotsToFile();
    // Deletes every file in the current track's recordings folder.
    static void ClearRacesForCurrentTrack();

private:
    float Now() const;

    glm::quat referenceRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    float referenceHeight_ = 0.0f;
};

}  // namespace opponents
