#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "vehicle/AIDriverOutput.h"

namespace engine {
class CarController;
class CarDynamics;
class Drivetrain;
class GameObject;
class Transform;
struct RaycastHit;
}  // namespace engine
namespace vehicle {
class Car;
}

namespace opponents {

class AISpeedLimitsSelector;

// What a driver needs of the race it drives in. The race fills it when it adds the driver; a
// driver without a race never sees the start and is never put back on the track.
struct RaceLink {
    // The race this driver belongs to: drivers are numbered from 0 in each.
    engine::Ref<engine::Component> race;
    std::function<bool()> raceStarted;
    // Puts a stuck car back on the track.
    std::function<void(int carID)> resetCar;
    // The Desert course's gates in order, when the driver starts.
    std::function<std::vector<engine::Transform*>()> courseGates;
};

// Drives an opponent car along the track's waypoints ("TrackPoints" hierarchy, child order =
// driving order). The car's input controller reads its outputs (AIDriverOutput:
// newSteerNormalize, newThrottleVal and newBrakeVal every frame, and throttle 0 / brake 0.2
// while isCarSliding). On the Desert the route is the course's gates and extra points.
//
// Each frame: five forward rays (and, during the first 15 s, two side rays) on the "Car"
// layer look for other cars; the stuck check asks the race controller to put the car back
// on the track after 2 s of accumulated standstill; GetSteer aims at the current waypoint,
// pushed sideways by xVal while an avoidance episode runs, advances waypoint and speed
// section, and works the pedals against the section's limit (the speed table of
// AISpeedLimitsSelector scaled by the skill factor). Speeds named "display" are the
// speedometer's units, 7.2 x m/s.
//
// Phases: created (GetTrackConfig) -> started (Init: route, first waypoint, first limit) ->
// start phase (15 s: no swerving, side rays on, target kept abeam) -> racing (eyesOpened);
// the lane kept abeam is held within +-3 of the waypoints, inside every road.
// An avoidance episode holds xVal at +-3 while SetBackValX routines pile up, one per frame,
// each taking 0.005 per frame; once there are 600 of them they bring xVal to 0 and end it.
class AICar : public engine::Component, public vehicle::AIDriverOutput {
public:
    // Numbers the drivers of a race. It starts again at 0 with every race, so the first
    // driver of each race is the watched one and repeated races in one process match.
    static inline int slowCnt = 0;

    AICar();

    // Settings.
    int aiSkillModifierPercent = 100;
    float aiSkillModifier = 1.0f;
    bool isSlow = false;
    int slowSpeed = 100;
    float speedDifParameter = 0.94f;
    int turnMaxSpeed = 150;
    float aggressionTurnFactor = 0.2f;
    float distFromPath = 5.0f;
    static constexpr int limitPosIndex = 2;

    // The car and the track.
    engine::Ref<engine::GameObject> pathGroup;
    engine::Ref<vehicle::Car> car;
    engine::Ref<engine::CarController> carController;
    engine::Ref<engine::Drivetrain> dt;
    engine::Ref<AISpeedLimitsSelector> aiSpeedSelector;
    RaceLink race;
    int carNo = 0;
    // Times the stuck check has asked for the car to be put back on the track.
    int stuckResets = 0;
    uint32_t oponentsLayer = 0;
    bool reversedReverse = false;

    // Route and speed sections. Waypoints are the objects of the route's transforms.
    std::vector<engine::Ref<engine::GameObject>> path;
    int currentPathObj = 1;
    // Flat (first waypoint, last waypoint, display speed) triples, shared by every driver of
    // the type on the track; empty without a table.
    std::span<const int> speedLimitsArray;
    int currLimitIndex = 1;  // 1-based section number
    int currMaxSpeed = 0;
    int prevMaxSpeed = 0;
    float setSpeed = 0.0f;  // m/s
    bool startBrakes = false;
    // The waypoint index has wrapped past the route's end since the section began.
    bool pathObjReset = false;

    // Sensing state.
    engine::Ref<engine::GameObject> leftFrontDiagonalHitObj;
    engine::Ref<engine::GameObject> rightFrontDiagonalHitObj;
    float stuckTime = 0.0f;
    float timeFromStart = 0.0f;
    bool startStuckCheck = false;
    bool isOnTurn = false;
    bool brakeOnTurn = false;
    bool eyesOpened = false;
    bool isSideCollision = false;
    bool leftCollision = false;
    bool rightCollision = false;

    // Lateral target.
    bool setNew = false;
    bool workingOnXval = false;
    float xVal = 0.0f;
    engine::Ref<engine::GameObject> newWayPoint;
    engine::Ref<engine::GameObject> helpTrackPosObj;
    glm::vec3 steerVector{0.0f};

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // Reads the track and the race direction, and on the Desert adds the course's extra points.
    void GetTrackConfig();
    void Init();
    void GetPath();
    engine::GameObject* CreateRandomCourseLead(const engine::Transform& firstGate);
    // Drops destroyed entries of the route, keeping the order.
    void UpdateWayPointArray();
    void StartStuckCheck();
    void UnlockThrottle();
    void GetSteer(bool isObstacle, bool isLeft, bool isSideCollision);
    // Whether the avoiding car should pass on the left of the car it hit.
    bool IsToCloseToBound(const engine::RaycastHit& hit, glm::vec3 dir) const;
    void SetBack();
    engine::Routine SetBackValX();

    // The route runs against the waypoint order.
    bool reversedRoute() const;
    // An index brought onto the route the way the route wraps: past the end forward continues
    // at 2, at or below 0 backward continues at the last index. Sets pathObjReset on a wrap.
    int WrapPathIndex(int index);
    int sectionCount() const { return static_cast<int>(speedLimitsArray.size()) / 3; }
    // 1-based number of the section whose waypoints include the given one; 0 for none.
    int SectionOf(int waypoint) const;
    // Position inside the current section's triple (0 first, 1 last waypoint, 2 speed).
    int SectionValue(int position) const;

private:
    // What a counted ray hit says about the car ahead.
    struct HitReading {
        bool counted = false;
        bool isLeft = false;
        bool notFaster = false;
    };
    bool CastRay(glm::vec3 origin, glm::vec3 direction, float length,
                 engine::RaycastHit& hit) const;
    void ReadHit(const engine::RaycastHit& hit, HitReading& reading) const;
    void AdvanceSection();
    void ApplyLimit();
    void WorkPedals();
    engine::Transform* CurrentWaypoint() const;
    float DisplaySpeed() const;
    float SpeedMs() const;

    // The race whose drivers slowCnt numbers.
    static inline engine::Ref<engine::Component> numberedRace_;

    engine::Ref<engine::CarDynamics> dynamics_;
    // The extra Desert points this driver added (its own copy).
    engine::Ref<engine::GameObject> desertExtraPoints_;
    // The objects this driver created and destroys with itself.
    std::vector<engine::Ref<engine::GameObject>> ownObjects_;
};

}  // namespace opponents
