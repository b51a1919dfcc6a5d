/*
 * Turns a car's motion into a list of timed poses and, once per recorder, into a numbered text
 * file. LateUpdate compares the car with the references that StartRecording set and appends to
 * snapshots through TakeSnapshot. SaveSnapshotsToFile closes that list, takes a number from
 * RecordingFolder and hands the text work to RecordingFile. An empty name is its only sign of
 * failure.
 */
#include "opponents/Recorder.h"

#include <algorithm>
#include <cmath>
#include <system_error>

#include "engine/core/GameObject.h"
#include "engine/core/MathUtil.h"
#include "engine/core/Transform.h"
#include "foundation/IOHelper.h"
#include "opponents/RecordingFolder.h"
#include "setup/Global.h"
#include "vehicle/Car.h"

namespace opponents {

Recorder::Recorder() {
    snapshots.reserve(kInitialCapacity);
}

void Recorder::Awake() {
    if (recordOnCreation) {
        StartRecording();
    } else {
        SetEnabled(false);
    }
}

float Recorder::Now() const {
    return raceClock ? raceClock() : 0.0f;
}

void Recorder::TakeSnapshot() {
    const engine::Transform& pose = transform();
    snapshots.push_back({pose.position(), pose.eulerAngles(), Now()});
}

void Recorder::StartRecording() {
    // Earlier snapshots are kept, so a second start continues the same list.
    TakeSnapshot();
    referenceRotation_ = transform().rotation();
    referenceHeight_ = transform().position().y;
    SetEnabled(true);
}

void Recorder::StopRecording() {
    SetEnabled(false);
}

void Recorder::LateUpdate() {
    const glm::quat rotation = transform().rotation();
    const float height = transform().position().y;
    // At most one snapshot per frame, with the turn tested first. A car that turns 4 degrees and
    // rises 0.2 in one frame gets a turn snapshot now; the height reference stays, so the rise is
    // caught next frame if it still holds.
    if (engine::math::Angle(referenceRotation_, rotation) >= angleDiffForSnapshot) {
        referenceRotation_ = rotation;
        TakeSnapshot();
    } else if (std::fabs(height - referenceHeight_) > heightDiffForSnapshot) {
        referenceHeight_ = height;
        TakeSnapshot();
    } else if (secondsBetweenSnapshots > 0.0f && !snapshots.empty() &&
               Now() - snapshots.back().time >= secondsBetweenSnapshots) {
        TakeSnapshot();
    }
}

std::string Recorder::SaveSnapshotsToFile() {
    if (snapshots.empty() || wasSaved) {
        return "";
    }
    // Set before the checks below, so an attempt that fails also uses up the one save.
    wasSaved = true;
    const auto* car = GetComponent<vehicle::Car>();
    const std::filesystem::path folder = RecordingFolder::ForCurrentTrack();
    if (car == nullptr || folder.empty()) {
        return "";
    }
    // RecordingPlayer ends once it has entered the last leg. With the end pose doubled, that leg
    // has no movement, and the leg before it plays out to where the car stands.
    TakeSnapshot();
    TakeSnapshot();
    if (!RecordingFile::AllFinite(snapshots) || !IOHelper::CreateDirIfDoesntExist(folder)) {
        return "";
    }
    // The next number after the counter's; after the highest recording on disk too, should
    // the counter be missing, damaged or behind, so that no recording is ever overwritten.
    const std::vector<int> numbers = RecordingFolder::Numbers(folder, car->type);
    // With a counter of 4 and recordings 1 to 6 on disk, last is 6 and the new file gets 7.
    const int last = std::max(RecordingFolder::ReadCounter(folder, car->type).value_or(0),
                              numbers.empty() ? 0 : numbers.back());
    if (last >= RecordingFolder::kMaxNumber) {
        return "";
    }
    const int number = last + 1;
    const std::string name = RecordingFolder::RecordingFileName(car->type, number);
    // The counter goes first. If the recording then fails to write, its number is skipped, which
    // PlayLastForCurrentCar tolerates by looking at or below the counter.
    if (!RecordingFolder::WriteCounter(folder, car->type, number) ||
        !RecordingFile::Save(folder, name, snapshots)) {
        return "";
    }
    return name;
}

void Recorder::ClearRacesForCurrentTrack() {
    const std::filesystem::path folder = RecordingFolder::ForCurrentTrack();
    if (folder.empty()) {
        return;
    }
    std::error_code ec;
    // The error_code overloads end the loop on a folder that cannot be read instead of throwing.
    for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end;
         it.increment(ec)) {
        // A link is removed itself, never what it points at; folders stay.
        std::error_code typeError;
        const std::filesystem::file_status status = it->symlink_status(typeError);
        if (std::filesystem::is_regular_file(status) || std::filesystem::is_symlink(status)) {
            std::error_code removeError;
            std::filesystem::remove(it->path(), removeError);
        }
    }
}

}  // namespace opponents
