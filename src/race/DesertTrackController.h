#pragma once

#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/ObjectTemplate.h"
#include "engine/core/Ref.h"
#include "race/TrackController.h"

namespace race {

class DesertArrow;

// The Desert's track controller. The scene holds a pool of numbered gates; each race drives a
// point-to-point course through some of them (a fixed course by the stage parameter, else a
// random one), and the gates off the course are removed; a random course turns its gates
// across its legs. The lap display counts gates
// ("cp 3/10"), there are no standings and no wrong-way warning, and an arrow over the player's
// car points at the next gate.
class DesertTrackController : public TrackController {
public:
    static constexpr int kRandomCourseMin = 10;
    static constexpr int kRandomCourseMax = 12;
    static constexpr float kCounterScaleSeconds = 0.5f;

    // Fixed courses, gate numbers from 1.
    std::vector<int> checkpointGroup1{1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    std::vector<int> checkpointGroup2{10, 11, 2, 13, 4, 7, 8, 21, 9};
    std::vector<int> checkpointGroup3{2, 3, 12, 11, 10, 18, 7, 6, 16, 15, 1};
    engine::TemplatePtr arrowTemplate;              // scene setting
    engine::Ref<DesertArrow> arrow;                 // once created
    engine::Ref<engine::Transform> startPositions;  // scene setting: holds the grid

    void Init(GameController* control, int lapOverride = -1) override;
    void SetupCheckpoints() override;
    void SetupCars(const std::vector<engine::Ref<vehicle::Car>>& cars) override;
    void ShowWrongWay() override {}
    void ToggleCheckpoint(int player, int num, bool enable) override;
    void UpdateLapDisplayForPlayer(int /*lap*/) override {}
    // The nearest buoy, turned to face the player's next gate.
    engine::Transform* GetNearestBuoy(glm::vec3 position) override;

    // "cp {cpNum + 1}/{gates}", scaling in from twice its size when animated.
    void UpdateCheckpointDisplayForPlayer(int cpNum, bool animated = true);

    // The gate numbers of the course for a stage parameter, drawn from a pool of poolSize.
    std::vector<int> CourseFor(int additionalParam, int poolSize) const;
    // Courses 1 to 3 are the fixed ones; any other parameter draws a course.
    static bool IsFixedCourse(int additionalParam);
    static std::string CounterText(int passed, int total);

protected:
    bool LapClosesAtStart() const override { return false; }

private:
    // Turns each gate of a drawn course across the leg that leads to it: the first from the
    // grid, each other from the gate before. The pool's gates stand for the fixed courses; on
    // a drawn one a gate could stand edge-on to the way it is driven, its opening a strip
    // 2 m wide that a car aiming at the ring (which always turns to the camera) drives past.
    void FaceAlongCourse();
    engine::Transform* Gate(int index) const;

    bool counterScaleKnown_ = false;
    glm::vec3 counterScale_{1.0f};
};

}  // namespace race
