/*
 * Cuts the player's laps out of one continuous recording, stores each new best and replays the
 * best that was stored at the start. Init loads the stored lap and prepares the recorder and, if
 * wanted, the ghost; LateUpdate then waits for the race start and calls LapCompleted for each
 * newly timed lap. Laps are located by an index into the recording and a race clock value, and
 * both move on together at every lap end. storedLapSeconds_ follows the best on disk while
 * ghostLapSeconds_ keeps the time being raced. Saving runs on a worker thread, and FinishSaving
 * collects its result.
 */
#include "opponents/BestLapGhost.h"

#include <algorithm>
#include <cmath>
#include <system_error>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/platform/AppPaths.h"
#include "foundation/CreationHelper.h"
#include "foundation/IOHelper.h"
#include "opponents/Recorder.h"
#include "opponents/RecordingPlayer.h"
#include "vehicle/Car.h"
#include "vehicle/CarCatalogue.h"

namespace opponents {
// Joins the course name unchecked, so it must already have passed IsPlainFileName, as it has in
// LoadBest and Init.
std::filesystem::path BestLapGhost::FolderFor(std::string_view course) {
    return engine::AppPaths::DataDir() / kFolderName / std::filesystem::path(course);
}

std::string BestLapGhost::FileNameFor(setup::CarModel model) {
    return std::string(setup::ModelName(model)) + ".txt";
}

std::vector<Snapshot> BestLapGhost::LoadBest(std::string_view course, setup::CarModel model) {
    if (!IOHelper::IsPlainFileName(course)) {
        return {};
    }
    const std::filesystem::path folder = FolderFor(course);
    // With an error code the check doesn't throw; a lookup that fails counts as no stored lap and
    // isn't logged.
    std::error_code ec;
    if (!std::filesystem::exists(folder / FileNameFor(model), ec)) {
        return {};
    }
    RecordingFile::Result read = RecordingFile::Load(folder, FileNameFor(model));
    if (!read.ok()) {
        engine::LogWarning("best lap " + std::string(course) + "/" + FileNameFor(model) +
                           " refused: " + read.error);
        return {};
    }
    if (read.snapshots.size() < RecordingPlayer::kMinSnapshots + 1) {
        return {};
    }
    // The move is needed because a member of a local isn't moved implicitly on return.
    return std::move(read.snapshots);
}

float BestLapGhost::LapSeconds(std::span<const Snapshot> lap) {
    return lap.empty() ? -1.0f : lap.back().time;
}

// Rounds to the nearest millisecond, so 83.4561 and 83.4564 both give 83456 and neither counts as
// faster than the other.
long long BestLapGhost::Milliseconds(float seconds) {
    return std::llround(static_cast<double>(seconds) * 1000.0);
}

// With beginClock 10 and endClock 70, a snapshot taken at 25.5 gets time 15.5, one at 70.02 is
// clamped to 60, and the lap ends with two poses at 60. The first and last poses take their times
// from the clocks, not from their own snapshots.
std::vector<Snapshot> BestLapGhost::CutLap(const Snapshot& begin, std::span<const Snapshot> between,
                                           const Snapshot& end, float beginClock, float endClock) {
    // A negative length would give std::clamp below an upper bound under its lower one, which is
    // undefined.
    const float lapSeconds = std::max(endClock - beginClock, 0.0f);
    std::vector<Snapshot> lap;
    lap.reserve(between.size() + 3);
    lap.push_back({begin.position, begin.rotation, 0.0f});
    for (const Snapshot& snapshot : between) {
        lap.push_back({snapshot.position, snapshot.rotation,
                       std::clamp(snapshot.time - beginClock, 0.0f, lapSeconds)});
    }
    lap.push_back({end.position, end.rotation, lapSeconds});
    lap.push_back(lap.back());
    return lap;
}

void BestLapGhost::Init(vehicle::Car& player, setup::CarModel model, BestLapLink link,
                        bool raceGhost) {
    link_ = std::move(link);
    model_ = model;
    // Without a usable course or one of these four callbacks the component stays idle: the emptied
    // course is what LateUpdate tests. playerFinished is optional and is checked where it is used.
    if (!IOHelper::IsPlainFileName(link_.course) || !link_.raceClock || !link_.raceStarted ||
        !link_.timedLaps || !link_.lapStartClock) {
        link_.course.clear();
        return;
    }
    recorder_ = player.gameObject().AddComponent<Recorder>();
    recorder_->raceClock = link_.raceClock;
    recorder_->secondsBetweenSnapshots = kSecondsBetweenSnapshots;

    std::vector<Snapshot> stored = LoadBest(link_.course, model_);
    // Becomes -1 when nothing is stored, which makes LapCompleted save the first lap whatever its
    // time.
    storedLapSeconds_ = LapSeconds(stored);
    if (!raceGhost || stored.empty()) {
        return;
    }
    ghost_ = CreationHelper::SpawnLocal(
        vehicle::CarCatalogue::GhostAssetPath(vehicle::CarCatalogue::Get(model_)), nullptr,
        stored.front().position);
    if (ghost_ == nullptr) {
        return;
    }
    ghost_->transform().SetEulerAngles(stored.front().rotation);
    ghostPlayer_ = ghost_->AddComponent<RecordingPlayer>();
    for (const char* wheel : vehicle::CarCatalogue::kWheelNames) {
        if (engine::Transform* found = ghost_->transform().Find(wheel)) {
            ghostPlayer_->wheels.emplace_back(found);
        }
    }
    // The ghost's clock is that of the lap it races: 0 when the lap began.
    ghostPlayer_->raceClock = [this] { return link_.raceClock() - ghostLapBeginClock_; };
    // Moved only now, after the spawn position and rotation were read from it.
    ghostLap_ = std::move(stored);
    ghostLapSeconds_ = storedLapSeconds_;
}

// Copies lapBeginClock_, so callers must set that first.
void BestLapGhost::StartGhostLap() {
    if (ghost_ == nullptr || ghostPlayer_ == nullptr) {
        return;
    }
    ghostLapBeginClock_ = lapBeginClock_;
    ghost_->SetActive(true);
    ghost_->transform().SetPosition(ghostLap_.front().position);
    ghost_->transform().SetEulerAngles(ghostLap_.front().rotation);
    // Play must stay on the left: with the operands swapped, short-circuiting would skip it from
    // the second ghost lap on.
    ghostRaced_ = ghostPlayer_->Play(ghostLap_, 0.0f) || ghostRaced_;
}

void BestLapGhost::LateUpdate() {
    if (link_.course.empty() || recorder_ == nullptr) {
        return;
    }
    if (!started_) {
        if (!link_.raceStarted()) {
            return;
        }
        started_ = true;
        lapBeginClock_ = link_.lapStartClock();
        recorder_->StartRecording();
        // Relies on StartRecording having taken a first snapshot; on an empty recording the
        // unsigned subtraction would wrap.
        lapBeginIndex_ = recorder_->GetSnapshots().size() - 1;
        StartGhostLap();
    }
    for (const int laps = link_.timedLaps(); lapsSeen_ < laps; ++lapsSeen_) {
        LapCompleted();
    }
    // A ghost whose lap is over waits out of sight.
    if (ghost_ != nullptr && ghost_->activeSelf() && ghostPlayer_ != nullptr &&
        !ghostPlayer_->playing()) {
        ghost_->SetActive(false);
    }
}

// Closes the current lap and opens the next. The snapshot taken here belongs to both, as the last
// pose of one and the first of the other.
void BestLapGhost::LapCompleted() {
    const float endClock = link_.lapStartClock();
    recorder_->TakeSnapshot();
    const std::vector<Snapshot>& recording = recorder_->GetSnapshots();
    const size_t endIndex = recording.size() - 1;
    // Leaves out both end poses: with a begin index of 0 and an end index of 40, it starts at 1
    // and holds 39 snapshots.
    const std::span<const Snapshot> between(recording.data() + lapBeginIndex_ + 1,
                                            endIndex - lapBeginIndex_ - 1);
    std::vector<Snapshot> lap =
        CutLap(recording[lapBeginIndex_], between, recording[endIndex], lapBeginClock_, endClock);
    const float lapSeconds = LapSeconds(lap);
    if (playerBestLapSeconds_ < 0.0f || lapSeconds < playerBestLapSeconds_) {
        playerBestLapSeconds_ = lapSeconds;
    }
    if (storedLapSeconds_ < 0.0f || Milliseconds(lapSeconds) < Milliseconds(storedLapSeconds_)) {
        // One write at a time, in the order of the laps.
        FinishSaving();
        // Must follow FinishSaving, which may put an older time back into storedLapSeconds_.
        lapSecondsBeforeSave_ = storedLapSeconds_;
        storedLapSeconds_ = lapSeconds;
        // The synced write takes milliseconds: off the frame, on a copy of the lap.
        saving_ = std::async(
            std::launch::async,
            [folder = FolderFor(link_.course), name = FileNameFor(model_), lap = std::move(lap)] {
                return IOHelper::CreateDirIfDoesntExist(folder) &&
                       RecordingFile::Save(folder, name, lap);
            });
    }

    lapBeginClock_ = endClock;
    lapBeginIndex_ = endIndex;
    if (!link_.playerFinished || !link_.playerFinished()) {
        StartGhostLap();
    }
}

// Blocks until the worker is done. get() empties the future, so a failure is reported once and
// later calls return true. After a failure the previous best time is restored, so later laps are
// measured against that again.
bool BestLapGhost::FinishSaving() {
    if (!saving_.valid()) {
        return true;
    }
    if (saving_.get()) {
        return true;
    }
    engine::LogWarning("the best lap on " + link_.course + " could not be saved");
    storedLapSeconds_ = lapSecondsBeforeSave_;
    return false;
}

void BestLapGhost::OnDestroy() {
    FinishSaving();
    if (recorder_ != nullptr) {
        engine::Destroy(recorder_.get());
    }
    if (ghost_ != nullptr) {
        engine::Destroy(ghost_.get());
    }
}

// Compares with ghostLapSeconds_ because storedLapSeconds_ may already be the player's own new
// time.
BestLapGhost::Report BestLapGhost::report() const {
    Report report;
    report.raced = ghostRaced_;
    report.ghostLapSeconds = ghostRaced_ ? ghostLapSeconds_ : -1.0f;
    report.playerBestLapSeconds = playerBestLapSeconds_;
    report.beaten = ghostRaced_ && playerBestLapSeconds_ >= 0.0f &&
                    Milliseconds(playerBestLapSeconds_) < Milliseconds(ghostLapSeconds_);
    return report;
}

}  // namespace opponents
