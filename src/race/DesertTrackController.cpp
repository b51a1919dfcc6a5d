/*
 * Builds a course out of the scene's gates and guides the player along it with a counter, an arrow
 * and turned buoys. SetupCheckpoints cuts the checkpoint list down to the chosen course, in
 * driving order, before the base class sets it up. From then on an index into that list is a
 * position on the course, and the arrow, the counter and the buoys all rely on this through Gate
 * or the list's size. ToggleCheckpoint then keeps the arrow and the counter up to date for player
 * 0.
 */
#include "race/DesertTrackController.h"

#include <algorithm>
#include <numeric>
#include <optional>

#include "engine/core/GameObject.h"
#include "engine/core/MathUtil.h"
#include "engine/core/Random.h"
#include "engine/render/TextMesh.h"
#include "engine/tween/Tween.h"
#include "foundation/CreationHelper.h"
#include "race/DesertArrow.h"
#include "race/TrackCheckpoint.h"
#include "setup/ArrayExtensions.h"
#include "setup/Global.h"
#include "vehicle/Car.h"

namespace race {

namespace {

// A yaw-only rotation from one point towards another; none when they share a spot.
std::optional<glm::quat> Facing(glm::vec3 from, glm::vec3 to) {
    glm::vec3 d = to - from;
    d.y = 0.0f;
    // Normalizing a vector of almost no length would give no usable direction. Points straight
    // above each other end here too, since the height is already dropped.
    if (glm::dot(d, d) < engine::math::kEpsilon) {
        return std::nullopt;
    }
    return engine::math::LookRotation(glm::normalize(d));
}

}  // namespace

std::string DesertTrackController::CounterText(int passed, int total) {
    return "cp " + std::to_string(passed) + "/" + std::to_string(total);
}

void DesertTrackController::Init(GameController* raceControl, int lapOverride) {
    TrackController::Init(raceControl, lapOverride);
    positionUpdateEnabled = false;
    // Index -1 stands for no gate passed, so the counter starts with "cp 0".
    UpdateCheckpointDisplayForPlayer(-1, false);
    const engine::Transform* first = Gate(0);
    if (startPositions != nullptr && first != nullptr) {
        if (auto facing = Facing(startPositions->position(), first->position())) {
            startPositions->SetRotation(*facing);
        }
    }
}

// The range has to match the cases of CourseFor: a number with its own gate list there must count
// as fixed here, or SetupCheckpoints would turn its gates.
bool DesertTrackController::IsFixedCourse(int additionalParam) {
    return additionalParam >= 1 && additionalParam <= 3;
}

std::vector<int> DesertTrackController::CourseFor(int additionalParam, int poolSize) const {
    switch (additionalParam) {
        case 1:
            return checkpointGroup1;
        case 2:
            return checkpointGroup2;
        case 3:
            return checkpointGroup3;
        default:
            break;
    }
    // Gate numbers start at 1. A pool of 4 gives 1, 2, 3, 4, shuffled and then cut to the first k;
    // a pool smaller than k is used whole.
    std::vector<int> course(static_cast<size_t>(std::max(poolSize, 0)));
    std::iota(course.begin(), course.end(), 1);
    setup::ArrayExtensions::Shuffle(course);
    const int k = engine::Random::Inclusive(kRandomCourseMin, kRandomCourseMax);
    course.resize(std::min(course.size(), static_cast<size_t>(k)));
    return course;
}

void DesertTrackController::SetupCheckpoints() {
    const int param = setup::Global::raceData && setup::Global::raceData->trackInfo
                          ? setup::Global::raceData->trackInfo->additionalParam
                          : 0;
    // The pool is the scene's gates in number order: gate g at index g - 1.
    std::vector<TrackCheckpoint*> pool;
    // Empty references are kept as null, because dropping one would shift the gates after it away
    // from their numbers.
    for (const engine::Ref<TrackCheckpoint>& gate : checkpoints) {
        pool.push_back(gate.get());
    }
    std::vector<TrackCheckpoint*> course;
    for (int number : CourseFor(param, static_cast<int>(pool.size()))) {
        if (number < 1 || number > static_cast<int>(pool.size())) {
            continue;
        }
        TrackCheckpoint* gate = pool[static_cast<size_t>(number - 1)];
        // A gate listed twice keeps its first place only, so 2, 5, 2 becomes 2, 5.
        if (gate != nullptr && std::find(course.begin(), course.end(), gate) == course.end()) {
            course.push_back(gate);
        }
    }
    // One less than the number of gates, which is the index of the last one: 11 for a course of
    // 12, and -1 for an empty course.
    checkpointCount = static_cast<int>(course.size()) - 1;
    // Gates off the course are removed from the scene at once. The pool then holds pointers to
    // destroyed gates and must not be used after this loop.
    for (TrackCheckpoint* gate : pool) {
        if (gate != nullptr && std::find(course.begin(), course.end(), gate) == course.end()) {
            engine::DestroyImmediate(&gate->gameObject());
        }
    }
    checkpoints.assign(course.begin(), course.end());
    // Gates of a fixed course keep the rotation they have in the scene. The others are turned to
    // suit the drawn order, which needs the list assigned just above.
    if (!IsFixedCourse(param)) {
        FaceAlongCourse();
    }
    TrackController::SetupCheckpoints();
    UpdateCheckpointDisplayForPlayer(0);
}

void DesertTrackController::SetupCars(const std::vector<engine::Ref<vehicle::Car>>& cars) {
    TrackController::SetupCars(cars);
    // Spawned once; a later call reuses the arrow and only gives it new targets.
    if (arrow == nullptr && arrowTemplate) {
        arrow = CreationHelper::Spawn<DesertArrow>(arrowTemplate, glm::vec3(0.0f));
    }
    if (arrow != nullptr) {
        // With no car the target is null, and the arrow then stays where it is.
        arrow->FollowOver(!cars.empty() && cars[0] != nullptr ? &cars[0]->transform() : nullptr);
        arrow->PointTowards(Gate(0));
    }
}

void DesertTrackController::ToggleCheckpoint(int player, int num, bool enable) {
    TrackController::ToggleCheckpoint(player, num, enable);
    if (player != 0 || Gate(num) == nullptr) {
        return;
    }
    // Switching a gate off updates the counter with that gate's index, and switching one on aims
    // the arrow at it.
    if (!enable) {
        UpdateCheckpointDisplayForPlayer(num);
    } else if (arrow != nullptr) {
        arrow->PointTowards(Gate(num));
    }
}

engine::Transform* DesertTrackController::GetNearestBuoy(glm::vec3 position) {
    engine::Transform* buoy = TrackController::GetNearestBuoy(position);
    // Buoys are turned for player 0 only. At currentCheckpointNum 4 the gate at index 5 is used;
    // past the last gate Gate returns null and the buoy keeps its rotation.
    const int next = playerProgresses.empty() ? 0 : playerProgresses[0].currentCheckpointNum + 1;
    const engine::Transform* gate = Gate(next);
    if (buoy != nullptr && gate != nullptr) {
        if (auto facing = Facing(buoy->position(), gate->position())) {
            buoy->SetRotation(*facing);
        }
    }
    return buoy;
}

void DesertTrackController::UpdateCheckpointDisplayForPlayer(int cpNum, bool animated) {
    if (lapDisplay == nullptr) {
        return;
    }
    // Stored at the first update, before any counter tween has run. Reading it later could catch
    // an enlarged label and make that its normal size.
    if (!counterScaleKnown_) {
        counterScale_ = lapDisplay->transform().localScale();
        counterScaleKnown_ = true;
    }
    // The index counts from 0, so index 4 on a course of 12 shows "cp 5/12".
    lapDisplay->SetText(CounterText(cpNum + 1, static_cast<int>(checkpoints.size())));
    if (animated) {
        engine::GameObject& label = lapDisplay->gameObject();
        // A tween still under way may have left the label enlarged, so the scale is set back
        // before the next one starts.
        label.transform().SetLocalScale(counterScale_);
        engine::Tween::ScaleFrom(label, counterScale_ * 2.0f, kCounterScaleSeconds);
    }
}

void DesertTrackController::FaceAlongCourse() {
    // The first gate faces away from the start, or from the world origin when there are no start
    // positions.
    glm::vec3 from = startPositions != nullptr ? startPositions->position() : glm::vec3(0.0f);
    for (const engine::Ref<TrackCheckpoint>& gate : checkpoints) {
        if (gate == nullptr) {
            continue;
        }
        engine::Transform& pose = gate->transform();
        if (auto facing = Facing(from, pose.position())) {
            pose.SetRotation(*facing);
        }
        // Moves on even when the gate was not turned, so each gate is faced from the one before
        // it.
        from = pose.position();
    }
}

engine::Transform* DesertTrackController::Gate(int index) const {
    // Callers pass indexes such as the one after the last gate, or 0 on an empty course, and count
    // on null for them.
    if (index < 0 || index >= static_cast<int>(checkpoints.size()) ||
        checkpoints[static_cast<size_t>(index)] == nullptr) {
        return nullptr;
    }
    return &checkpoints[static_cast<size_t>(index)]->transform();
}

}  // namespace race
