/*
 * Drives a car along recorded snapshots by setting its transform each frame in place of physics.
 * The PlayXxx methods choose a source (a named file, a random or latest one of the car's type, or
 * a shipped text) and all end in Play, which prepares the first leg and enables the component.
 * LateUpdate then advances by the race clock until the last leg and disables it. Disabling is the
 * common end: OnDisable gives the rigidbody back its former state.
 */
#include "opponents/RecordingPlayer.h"

#include <algorithm>
#include <system_error>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/MathUtil.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "foundation/ComponentScheduler.h"
#include "foundation/IOHelper.h"
#include "opponents/RecordingFolder.h"
#include "opponents/RecordingManager.h"
#include "vehicle/Car.h"

namespace opponents {
namespace {

// Every non-empty line of a shipped recording; none when it is malformed.
std::vector<Snapshot> ParseShipped(std::string_view text) {
    RecordingFile::Result read = RecordingFile::Parse(text);
    if (!read.ok()) {
        engine::LogWarning("a shipped recording is refused: " + read.error);
    }
    return std::move(read.snapshots);
}

}  // namespace

RecordingPlayer::RecordingPlayer() {
    RegisterAction("Stop", [this] { Stop(); });
}

void RecordingPlayer::Awake() {
    // Nothing plays before Play.
    SetEnabled(false);
}

bool RecordingPlayer::CarType(setup::CarModel& type) const {
    const auto* car = GetComponent<vehicle::Car>();
    if (car == nullptr) {
        return false;
    }
    type = car->type;
    return true;
}

void RecordingPlayer::SetKinematic(bool kinematic) {
    if (kinematic) {
        body_ = GetComponent<engine::Rigidbody>();
        if (body_ != nullptr) {
            // The body's own setting is kept for the release, so a body that was kinematic before
            // playback stays so afterwards.
            bodyWasKinematic_ = body_->isKinematic();
            body_->SetKinematic(true);
        }
    } else if (body_ != nullptr) {
        body_->SetKinematic(bodyWasKinematic_);
        // Forgetting the body makes a further release do nothing, such as the one from a disable
        // before any Play.
        body_ = nullptr;
    }
}

bool RecordingPlayer::Play(std::vector<Snapshot> recording, float adjustment) {
    // Refused before the car is touched, so a false return leaves its pose and any running
    // playback as they were.
    if (recording.size() < kMinSnapshots) {
        return false;
    }
    engine::Transform& pose = transform();
    angle = pose.localEulerAngles();
    const glm::vec3 start = pose.position();
    // The car keeps its own x and z, and takes only its height from the recording. This must come
    // before the insert below, after which front() is the car's own pose.
    pose.SetPosition({start.x, recording.front().position.y, start.z});
    // The start pose is stamped with the adjustment because that is what LateUpdate computes as
    // now when the race clock reads 0. The first leg thus begins at t = 0.
    recording.insert(recording.begin(), Snapshot{pose.position(), angle, adjustment});

    snapshots = std::move(recording);
    currentSnapshot = snapshots[0];
    currentSnapshotNum = kFirstLegIndex;
    nextSnapshot = snapshots[kFirstLegIndex + 1];
    timeAdjustment = adjustment;
    lastPosition_ = pose.position();
    // A Play during playback finds the body already made kinematic. Taking it again would store
    // that as its former state, and it would stay kinematic after the end.
    if (!enabled()) {
        SetKinematic(true);
    }
    SetEnabled(true);
    return true;
}

void RecordingPlayer::LateUpdate() {
    const int count = static_cast<int>(snapshots.size());
    // count - 2 is the start of the last leg. The frame that enters this leg still places the car,
    // and the next one stops here. The signed count keeps the subtraction from wrapping on an
    // empty list.
    if (currentSnapshotNum >= count - 2) {
        SetEnabled(false);
        return;
    }
    const float now = (raceClock ? raceClock() : 0.0f) + timeAdjustment;
    // A long frame may pass several snapshots. With times 1.0, 1.1, 1.2 and 1.5 and now at 1.3,
    // the loop moves on to the leg from 1.2 to 1.5, where t is a third. The bound keeps the index
    // of the next snapshot inside the list.
    while (currentSnapshotNum < count - 2 &&
           now > snapshots[static_cast<size_t>(currentSnapshotNum) + 1].time) {
        ++currentSnapshotNum;
        currentSnapshot = snapshots[static_cast<size_t>(currentSnapshotNum)];
        nextSnapshot = snapshots[static_cast<size_t>(currentSnapshotNum) + 1];
    }
    const float span = nextSnapshot.time - currentSnapshot.time;
    // A leg of no duration (two snapshots in one frame) is already over.
    float t = span > 0.0f ? engine::math::Clamp01((now - currentSnapshot.time) / span) : 1.0f;
    // Squaring lets the car pull away from rest. With an adjustment of 0.5 and the next snapshot
    // at 2.5, a race clock of 1 gives now = 1.5 and t = 0.5, so the car has covered a quarter of
    // the leg.
    if (currentSnapshotNum == kFirstLegIndex) {
        t *= t;
    }

    engine::Transform& pose = transform();
    pose.SetPosition(engine::math::Lerp(currentSnapshot.position, nextSnapshot.position, t));
    for (int axis = 0; axis < 3; ++axis) {
        // The blend starts from the angle shown last frame, not from the leg's first snapshot, so
        // the car closes part of the remaining turn each frame. That is why angle is kept between
        // frames and set by Play.
        angle[axis] =
            engine::math::LerpAngle(angle[axis], nextSnapshot.rotation[axis], kRotationFollow * t);
    }
    pose.SetEulerAngles(angle);

    const glm::vec3 position = pose.position();
    const glm::vec3 moved = position - lastPosition_;
    lastPosition_ = position;
    // The dot product is the squared distance: a move of 0.5 in one frame adds 0.25 * 2000 / pi,
    // about 159 degrees.
    wheelRotation.x += glm::dot(moved, moved) * 2000.0f / engine::math::kPi;
    for (const engine::Ref<engine::Transform>& wheel : wheels) {
        if (wheel != nullptr) {
            wheel->SetLocalEulerAngles(wheelRotation);
        }
    }
}

void RecordingPlayer::OnDisable() {
    // Reached from the end of the route as well as from Stop, so neither has to release the body
    // itself.
    SetKinematic(false);
}

bool RecordingPlayer::PlayFromFile(std::string_view filename, float adjustment) {
    const std::filesystem::path folder = RecordingFolder::ForCurrentTrack();
    if (folder.empty() || !IOHelper::IsPlainFileName(filename)) {
        engine::LogWarning("recording '" + std::string(filename.substr(0, 80)) +
                           "' refused: the name would leave the recordings folder");
        return false;
    }
    // Stored before the file is opened, so DeleteCurrentlyPlayed can also remove a recording that
    // was refused as malformed.
    playedFilename = std::string(filename);
    std::error_code ec;
    // A missing file is turned away without a log line; a file that exists but cannot be used gets
    // a warning below.
    if (!std::filesystem::exists(folder / playedFilename, ec)) {
        return false;
    }
    RecordingFile::Result read = RecordingFile::Load(folder, playedFilename);
    if (!read.ok()) {
        engine::LogWarning("recording " + playedFilename + " refused: " + read.error);
        return false;
    }
    if (read.snapshots.size() <= kMinFileSnapshots) {
        return false;
    }
    return Play(std::move(read.snapshots), adjustment);
}

bool RecordingPlayer::PlayRandomForCurrentCar(float adjustment) {
    setup::CarModel type{};
    const std::filesystem::path folder = RecordingFolder::ForCurrentTrack();
    if (!CarType(type) || folder.empty() || !IOHelper::CreateDirIfDoesntExist(folder)) {
        return false;
    }
    const std::string typeName(setup::ModelName(type));
    std::vector<std::string>& used = usedRecordings[typeName];
    std::vector<std::string> candidates;
    for (int number : RecordingFolder::Numbers(folder, type)) {
        std::string name = RecordingFolder::RecordingFileName(type, number);
        // Names played earlier are left out until Reset. With Vice recordings 1, 2 and 3 and
        // "Vice2.txt" used, the choice is between 1 and 3; once all are used the method returns
        // false.
        if (std::find(used.begin(), used.end(), name) == used.end()) {
            candidates.push_back(std::move(name));
        }
    }
    if (candidates.empty()) {
        return false;
    }
    const std::string& chosen = candidates[static_cast<size_t>(
        engine::Random::Range(0, static_cast<int>(candidates.size())))];
    // Marked before playing, so a file that turns out to be unusable is not drawn again and the
    // next call tries another.
    used.push_back(chosen);
    return PlayFromFile(chosen, adjustment);
}

bool RecordingPlayer::PlayLastForCurrentCar(float adjustment) {
    setup::CarModel type{};
    const std::filesystem::path folder = RecordingFolder::ForCurrentTrack();
    if (!CarType(type) || folder.empty() || !IOHelper::CreateDirIfDoesntExist(folder)) {
        return false;
    }
    const std::vector<int> numbers = RecordingFolder::Numbers(folder, type);
    const int newest = RecordingFolder::ReadCounter(folder, type).value_or(1);
    // The highest recording at or below the counter's number: what counting down from it
    // finds first, without one look at the disk per number.
    const auto above = std::upper_bound(numbers.begin(), numbers.end(), newest);
    // upper_bound finds the first number above the counter. For recordings 1, 2 and 5 with a
    // counter of 4 that is 5, and the one before it, 2, is played. If it is the first entry, or
    // the list is empty, nothing lies at or below the counter.
    if (above == numbers.begin()) {
        return false;
    }
    return PlayFromFile(RecordingFolder::RecordingFileName(type, *std::prev(above)), adjustment);
}

bool RecordingPlayer::PlayFromBuiltin(float adjustment) {
    setup::CarModel type{};
    if (!CarType(type) || RecordingManager::instance == nullptr) {
        return false;
    }
    const std::string text = RecordingManager::instance->GetRandomForCurrentTrack(type);
    if (text.empty()) {
        return false;
    }
    return Play(ParseShipped(text), adjustment);
}

void RecordingPlayer::Stop() {
    SetEnabled(false);
}

void RecordingPlayer::StopAfterDelay() {
    ComponentScheduler::Reschedule(*this, CS_TASK(RecordingPlayer::Stop), kStopDelaySeconds);
}

void RecordingPlayer::DeleteCurrentlyPlayed() {
    // The folder is that of the track current at this call, so call it before another track is
    // chosen.
    const std::filesystem::path folder = RecordingFolder::ForCurrentTrack();
    if (!folder.empty() && IOHelper::IsPlainFileName(playedFilename)) {
        std::error_code ec;
        // A failed removal is ignored, and the name is forgotten either way.
        std::filesystem::remove(folder / playedFilename, ec);
    }
    playedFilename.clear();
}

void RecordingPlayer::Reset() {
    // Makes every recording available to PlayRandomForCurrentCar again; a running playback goes
    // on.
    usedRecordings.clear();
}

}  // namespace opponents
