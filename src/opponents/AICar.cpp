/*
 * Steers and paces a computer-driven car along a list of waypoints. Awake settles the direction
 * and the Desert's extra points, then Start builds the route, picks the first waypoint and speed
 * section, and creates the marker and ray objects. Each Update casts the rays, runs the stuck
 * check and hands the obstacle flags to GetSteer, which sets the steering, may advance waypoint
 * and section, and then calls ApplyLimit before WorkPedals. Waypoint indices tie the route to the
 * speed table, so the two must keep the same order. The direction flag and the driver count are
 * shared between drivers.
 */
#include "opponents/AICar.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/LayerMask.h"
#include "engine/core/MathUtil.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/Rigidbody.h"
#include "engine/vehiclephysics/CarController.h"
#include "engine/vehiclephysics/CarDynamics.h"
#include "engine/vehiclephysics/Drivetrain.h"
#include "foundation/ComponentScheduler.h"
#include "opponents/AISkillModifierController.h"
#include "opponents/AISpeedLimitsSelector.h"
#include "opponents/DesertExtraPoints.h"
#include "setup/Global.h"
#include "setup/TrackInfo.h"
#include "vehicle/Car.h"

namespace opponents {

namespace {

using engine::GameObject;
using engine::Transform;
using setup::TrackInfo;

// The reciprocal of kLimitPerDisplay (0.5 / 3.6 = 1 / 7.2): a limit of 144 becomes 20 m/s and a
// car at 20 m/s reads 144. Change both together.
constexpr float kDisplayPerMs = 7.2f;
// A display speed as the drivetrain's limit in m/s.
constexpr float kLimitPerDisplay = 0.5f / 3.6f;
constexpr float kStuckSpeedMs = 0.2f;
constexpr float kStuckSeconds = 2.0f;
constexpr float kStartPhaseSeconds = 15.0f;
constexpr float kCreepDistance = 3.5f;
constexpr float kSideRayLength = 10.0f;
constexpr float kSideCollisionDistance = 3.0f;
constexpr float kBoundMargin = 2.2f;
constexpr float kAvoidOffset = 3.0f;
constexpr float kReturnStep = 0.005f;
constexpr float kReturnWaitSeconds = 0.01f;
// Far enough that a driver at the random course's limits is still heading for it at the end
// of its start phase.
constexpr float kRandomLeadDistance = 300.0f;
// The race camera's watched car, the one that is pulled back onto the waypoints at speed;
// the camera switcher never moves it off the first driver.
constexpr int kWatchedCarNo = 0;

// Where each fixed Desert course's extra points sit under the "TrackPoints" root.
constexpr std::array<glm::vec3, 3> kDesertExtraOffsets = {{
    {60.15948f, -45.32373f, -132.0386f},
    {-60.65009f, 27.6035f, 24.47513f},
    {29.64563f, -84.46387f, 101.8057f},
}};

bool OnTrack(TrackInfo::Track track) {
    const TrackInfo* info = setup::Global::CurrentTrack();
    return info != nullptr && info->track == track;
}

// The direction of the race itself, which picks the speed table; reversedRoute() is the direction
// through the waypoints and is the opposite on Canyon.
bool RaceReversed() {
    const TrackInfo* info = setup::Global::CurrentTrack();
    return info != nullptr && info->reversed;
}

// The object a ray hit stands for: the body's object (a car's root), else the collider's.
GameObject* HitObject(const engine::RaycastHit& hit) {
    // The body comes first so that a hit on a child collider still compares equal to the car's
    // root in CastRay.
    if (hit.rigidbody != nullptr) {
        return &hit.rigidbody->gameObject();
    }
    return hit.collider != nullptr ? &hit.collider->gameObject() : nullptr;
}

// The names must match those Init gives its two markers, since GetSteer hangs them under waypoints
// that a later driver will collect.
bool IsMarker(const GameObject& object) {
    return object.name() == "NewWayPoint" || object.name() == "HelpTrackPosObj";
}

// Depth first, parents before children: the hierarchy order of the waypoints. The AI drivers'
// marker objects, which hang under waypoints while they drive, are not waypoints.
void CollectWaypoints(GameObject& object, std::vector<engine::Ref<GameObject>>& out) {
    // A skipped object takes its whole subtree with it, so children of an inactive waypoint get no
    // index either.
    if (!object.activeInHierarchy() || object.isBeingDestroyed() || IsMarker(object)) {
        return;
    }
    out.emplace_back(&object);
    for (Transform* child : object.transform().children()) {
        CollectWaypoints(child->gameObject(), out);
    }
}

void SetParentIfChanged(GameObject& object, Transform& parent) {
    if (object.transform().parent() != &parent) {
        object.transform().SetParent(&parent, true);
    }
}

}  // namespace

AICar::AICar() {
    RegisterAction("StartStuckCheck", [this] { StartStuckCheck(); });
    RegisterAction("UpdateWayPointArray", [this] { UpdateWayPointArray(); });
    RegisterAction("UnlockThrottle", [this] { UnlockThrottle(); });
    RegisterRoutine("SetBackValX", [this] { return SetBackValX(); });
}

// The route group, the direction and the Desert copy must exist before Init, because GetPath and
// the choice of the first waypoint read them.
void AICar::Awake() {
    GetTrackConfig();
}

void AICar::Start() {
    Init();
}

void AICar::OnDestroy() {
    // The markers and Desert groups hang under track objects, so they would outlive the car; the
    // two diagonal ray objects are its own children and are not listed.
    for (auto& object : ownObjects_) {
        if (object) {
            engine::Destroy(object.get());
        }
    }
    ownObjects_.clear();
}

bool AICar::reversedRoute() const {
    return setup::Global::isCurrTrackReversed;
}

void AICar::GetTrackConfig() {
    pathGroup = GameObject::FindWithTag("TrackPoints");
    reversedReverse = OnTrack(TrackInfo::Track::Canyon);
    // The inequality acts as an exclusive or: on Canyon a normal race runs the route reversed and
    // a reversed race runs it forward, while elsewhere the two agree.
    setup::Global::isCurrTrackReversed = RaceReversed() != reversedReverse;

    if (!OnTrack(TrackInfo::Track::Desert) || !pathGroup) {
        return;
    }
    const int course = setup::Global::CurrentTrack()->additionalParam;
    const auto extras = DesertExtraPoints::Load(course);
    // Without prepared points desertExtraPoints_ stays null, which is what makes GetPath create a
    // lead point instead.
    if (!extras) {
        return;
    }
    auto* copy =
        GameObject::Create("DesertExtraPoints_" + std::to_string(course), &pathGroup->transform());
    // Courses count from 1, so course 3 takes the third offset; a course that loads points needs
    // an entry in the table.
    copy->transform().SetLocalPosition(kDesertExtraOffsets[static_cast<size_t>(course - 1)]);
    for (const auto& point : extras->points) {
        auto* object = GameObject::Create(point.name, &copy->transform());
        object->SetTag("TrackSinglePoints");
        object->transform().SetLocalPosition(point.localPosition);
        object->transform().SetLocalRotation(engine::math::Euler(0.0f, point.yaw, 0.0f));
    }
    desertExtraPoints_ = copy;
    ownObjects_.emplace_back(copy);
}

void AICar::Init() {
    timeFromStart = 0.0f;
    aiSkillModifierPercent = AISkillModifierController::GetAiSkillModifier();
    // The clamp keeps the factor within 0.01 to 1: 80 gives 0.8, and 0 gives 0.01 rather than a
    // limit of zero.
    aiSkillModifier = static_cast<float>(std::clamp(aiSkillModifierPercent, 1, 100)) / 100.0f;
    if (race.race.get() != numberedRace_.get()) {
        slowCnt = 0;
        numberedRace_ = race.race;
    }
    carNo = slowCnt++;

    car = GetComponent<vehicle::Car>();
    aiSpeedSelector = GetComponent<AISpeedLimitsSelector>();
    if (car && aiSpeedSelector) {
        speedLimitsArray = RaceReversed() ? aiSpeedSelector->SelectReversedSpeedLimitsArray(*car)
                                          : aiSpeedSelector->SelectNormalSpeedLimitsArray(*car);
    }

    newWayPoint = GameObject::Create("NewWayPoint");
    helpTrackPosObj = GameObject::Create("HelpTrackPosObj");
    ownObjects_.emplace_back(newWayPoint);
    ownObjects_.emplace_back(helpTrackPosObj);
    carController = GetComponent<engine::CarController>();
    dt = GetComponent<engine::Drivetrain>();
    dynamics_ = GetComponent<engine::CarDynamics>();

    GetPath();

    int first = 0;
    if (!OnTrack(TrackInfo::Track::Desert) && !path.empty()) {
        // Nearest over the route (its root is index 0); the first of equals wins.
        const glm::vec3 position = transform().position();
        float best = 0.0f;
        int nearest = -1;
        for (size_t i = 0; i < path.size(); ++i) {
            if (!path[i]) {
                continue;
            }
            const glm::vec3 d = path[i]->transform().position() - position;
            const float distance = glm::dot(d, d);
            if (nearest < 0 || distance < best) {
                best = distance;
                nearest = static_cast<int>(i);
            }
        }
        nearest = std::max(nearest, 0);
        // The start skips past the nearest waypoint so that the target lies ahead: nearest 5 gives
        // 7 going forward, 25 on Country and 4 going backward.
        if (reversedRoute()) {
            first = nearest - 1;
        } else {
            first = nearest + (OnTrack(TrackInfo::Track::Country) ? 20 : 2);
        }
    }
    // This may wrap: with 100 entries and nearest 99, index 101 becomes 3. That is no finished
    // lap, so pathObjReset is cleared straight after, or AdvanceSection could leave the first
    // section too early.
    currentPathObj = WrapPathIndex(first);
    pathObjReset = false;

    // A car placed behind the start line starts in the section it actually drives first;
    // from the start line on that is section 1.
    currLimitIndex = std::max(SectionOf(currentPathObj), 1);
    if (sectionCount() > 0) {
        // Needs currLimitIndex set first. The value is still without the skill factor, which the
        // first ApplyLimit brings in.
        currMaxSpeed = prevMaxSpeed = SectionValue(limitPosIndex);
        setSpeed = static_cast<float>(currMaxSpeed) * kLimitPerDisplay;
        if (dt) {
            dt->veloLimit = setSpeed;
        }
    }

    auto* left = GameObject::Create("LeftFrontDiagonalHit", &transform());
    left->transform().SetLocalPosition({-0.99f, -0.014f, 2.14f});
    left->transform().SetLocalRotation(engine::math::Euler(0.0f, 355.0f, 0.0f));
    auto* right = GameObject::Create("RightFrontDiagonalHit", &transform());
    right->transform().SetLocalPosition({0.99f, -0.014f, 2.14f});
    // Yaw 275 looks odd because Update casts along this object's right axis: 275 + 90 = 365, so
    // the ray leans 5 degrees outward, mirroring the left one, which is cast along forward at 355.
    right->transform().SetLocalRotation(engine::math::Euler(0.0f, 275.0f, 0.0f));
    leftFrontDiagonalHitObj = left;
    rightFrontDiagonalHitObj = right;

    oponentsLayer = engine::LayerMask::GetMask({"Car"});
    ComponentScheduler::Schedule(*this, CS_TASK(AICar::StartStuckCheck), 4.0f);
    ComponentScheduler::Schedule(*this, CS_TASK(AICar::UpdateWayPointArray), 2.0f);
}

void AICar::GetPath() {
    path.clear();
    if (!pathGroup) {
        return;
    }
    if (!OnTrack(TrackInfo::Track::Desert)) {
        CollectWaypoints(*pathGroup, path);
        return;
    }
    // The Desert's route: the course's gates, renamed so that they sort among this driver's
    // own extra points, in name order.
    if (desertExtraPoints_) {
        for (Transform* child : desertExtraPoints_->transform().children()) {
            if (child->gameObject().CompareTag("TrackSinglePoints")) {
                path.emplace_back(&child->gameObject());
            }
        }
    }
    const std::vector<Transform*> course =
        race.courseGates ? race.courseGates() : std::vector<Transform*>{};
    // Only a course without prepared points gets a lead, and only if it has a first gate to aim
    // at.
    if (!desertExtraPoints_ && !course.empty() && course[0] != nullptr) {
        if (GameObject* lead = CreateRandomCourseLead(*course[0])) {
            path.emplace_back(lead);
        }
    }
    std::vector<engine::Ref<GameObject>> gates;
    for (size_t i = 0; i < course.size(); ++i) {
        if (course[i] == nullptr) {
            continue;
        }
        // The zero padding makes name order equal number order up to 99; without it \"Point10\"
        // would sort before \"Point2\".
        course[i]->gameObject().SetName((i < 10 ? "Point0" : "Point") + std::to_string(i));
        gates.emplace_back(&course[i]->gameObject());
    }
    // Gates go in front of the extra points, so the stable sort keeps a gate ahead of an extra
    // point of the same name.
    path.insert(path.begin(), gates.begin(), gates.end());
    std::stable_sort(path.begin(), path.end(),
                     [](const auto& a, const auto& b) { return a->name() < b->name(); });
}

GameObject* AICar::CreateRandomCourseLead(const Transform& firstGate) {
    // A random course has no prepared points: its one lead point keeps the driver heading
    // straight out until its start phase is over, so the lane it then keeps is its offset
    // from that line, a few units, and not its offset from some gate's axis. A first gate
    // nearer than the point is driven through on the way out and reached again after it.
    const glm::vec3 from = transform().position();
    glm::vec3 out = firstGate.position() - from;
    out.y = 0.0f;
    const float toGate = glm::length(out);
    // With no horizontal direction to the gate there is nothing to normalize, and the route is
    // built from the gates alone.
    if (toGate < engine::math::kEpsilon) {
        return nullptr;
    }
    out /= toGate;
    auto* group = GameObject::Create("DesertRandomLead", &pathGroup->transform());
    // \"Point0\" is a prefix of \"Point00\", so the lead sorts ahead of the first gate.
    auto* lead = GameObject::Create("Point0", &group->transform());
    lead->SetTag("TrackSinglePoints");
    lead->transform().SetPosition(from + out * kRandomLeadDistance);
    // The rotation matters as much as the place: GetSteer measures the car's sideways offset in
    // the waypoint's own axes.
    lead->transform().SetRotation(engine::math::LookRotation(out));
    // Remembering the group lets another GetPath find the tagged lead among its children instead
    // of creating a second one.
    desertExtraPoints_ = group;
    ownObjects_.emplace_back(group);
    return lead;
}

void AICar::UpdateWayPointArray() {
    std::erase_if(path, [](const engine::Ref<GameObject>& point) {
        return !point || point->isBeingDestroyed();
    });
}

void AICar::StartStuckCheck() {
    startStuckCheck = true;
}

void AICar::UnlockThrottle() {
    newThrottleVal = 1.0f;
    newBrakeVal = 0.0f;
    brakeOnTurn = false;
}

// Works in the route's direction; an index beyond the opposite end is clamped and does not count
// as a wrap.
int AICar::WrapPathIndex(int index) {
    const int count = static_cast<int>(path.size());
    if (count == 0) {
        return 0;
    }
    const int last = count - 1;
    if (!reversedRoute()) {
        if (index <= last) {
            return std::max(index, 0);
        }
        pathObjReset = true;
        // Going forward the route comes round to index 2.
        const int cycle = count - 2;
        // With 100 entries the cycle is 98 long, so index 100 gives 2 and 101 gives 3. A route of
        // one or two entries stays on its last one.
        return cycle > 0 ? 2 + (index - count) % cycle : last;
    }
    if (index > 0) {
        return std::min(index, last);
    }
    if (last == 0) {
        return 0;
    }
    // With 100 entries last is 99, so index 0 gives 99 and -1 gives 98.
    pathObjReset = true;
    // Going backward index 0 is skipped: it continues at the last index.
    return last - (-index) % last;
}

int AICar::SectionOf(int waypoint) const {
    for (int section = 1; section <= sectionCount(); ++section) {
        const size_t at = static_cast<size_t>((section - 1) * 3);
        const int a = speedLimitsArray[at];
        const int b = speedLimitsArray[at + 1];
        // The two ends may be stored in either order. Where sections overlap, the first match
        // wins.
        if (waypoint >= std::min(a, b) && waypoint <= std::max(a, b)) {
            return section;
        }
    }
    return 0;
}

int AICar::SectionValue(int position) const {
    // Section 3, position 2 reads element (3 - 1) * 3 + 2 = 8; anything past the table reads as 0.
    const size_t at = static_cast<size_t>((currLimitIndex - 1) * 3 + position);
    return at < speedLimitsArray.size() ? speedLimitsArray[at] : 0;
}

float AICar::SpeedMs() const {
    return dt ? dt->velo : 0.0f;
}

float AICar::DisplaySpeed() const {
    return SpeedMs() * kDisplayPerMs;
}

Transform* AICar::CurrentWaypoint() const {
    if (currentPathObj < 0 || currentPathObj >= static_cast<int>(path.size())) {
        return nullptr;
    }
    GameObject* point = path[static_cast<size_t>(currentPathObj)].get();
    return point != nullptr && !point->isBeingDestroyed() ? &point->transform() : nullptr;
}

bool AICar::CastRay(glm::vec3 origin, glm::vec3 direction, float length,
                    engine::RaycastHit& hit) const {
    if (!engine::Physics::Raycast(origin, direction, hit, length, oponentsLayer)) {
        return false;
    }
    GameObject* object = HitObject(hit);
    // A hit on this car's own body counts as nothing seen, and no further ray looks beyond it.
    return object != nullptr && object != &gameObject();
}

void AICar::ReadHit(const engine::RaycastHit& hit, HitReading& reading) const {
    // Call this only after CastRay returned true, which guarantees that the hit has an object.
    GameObject* object = HitObject(hit);
    const glm::vec3 toHit = object->transform().position() - transform().position();
    const float length = glm::length(toHit);
    const glm::vec3 dir = length > 0.0f ? toHit / length : glm::vec3(0.0f);
    reading.counted = true;
    reading.isLeft = IsToCloseToBound(hit, dir);
    const auto* other = object->GetComponent<engine::Drivetrain>();
    // At 20 m/s with the factor 0.94, a car doing 18.8 m/s or less counts as an obstacle. An
    // object without a drivetrain does not.
    reading.notFaster = other != nullptr && other->velo <= speedDifParameter * SpeedMs();
}

bool AICar::IsToCloseToBound(const engine::RaycastHit& hit, glm::vec3 dir) const {
    const Transform* waypoint = CurrentWaypoint();
    const GameObject* object = HitObject(hit);
    if (waypoint == nullptr || object == nullptr) {
        return false;
    }
    const float a = waypoint->position().z;
    const float h = object->transform().position().z;
    // Only world z is compared. With the waypoint at z 10 and the ray pointing to lower z, a car
    // at 12 gives -2 and true, one at 13 gives -3 and false.
    return dir.z < 0.0f ? a - h >= -kBoundMargin : a - h > kBoundMargin;
}

void AICar::Update() {
    leftCollision = false;
    rightCollision = false;
    isSideCollision = false;
    // The faster the car, the further it looks: 20 m/s reads 144 and gives 28.8 units. A standing
    // or backward-rolling car uses 20.
    float rayLength = DisplaySpeed() / 5.0f;
    if (rayLength <= 0.0f) {
        rayLength = 20.0f;
    }

    isCarSliding = dynamics_ && dynamics_->anyWheelSliding();

    // Forward rays; a later counted hit overrides an earlier one.
    const Transform& self = transform();
    const glm::vec3 position = self.position();
    const glm::vec3 forward = self.forward();
    HitReading reading;
    engine::RaycastHit hit;
    const auto frontRay = [&](glm::vec3 origin, bool creepTest) {
        if (CastRay(origin, forward, rayLength, hit)) {
            ReadHit(hit, reading);
            if (creepTest) {
                // A miss leaves brakeOnTurn as it was; a hit at 3.5 or beyond, a stuck reset or
                // UnlockThrottle clears it.
                brakeOnTurn = hit.distance < kCreepDistance;
            }
        }
    };
    // The first two origins are shifted along world z, not along the car's own axes. The isOnTurn
    // used here is last frame's, since it is set further down.
    frontRay(position + glm::vec3(0.0f, 0.0f, 1.0f), isOnTurn);
    frontRay(position - glm::vec3(0.0f, 0.0f, 1.0f), isOnTurn);
    frontRay(position, isOnTurn || !eyesOpened);
    if (leftFrontDiagonalHitObj) {
        const Transform& corner = leftFrontDiagonalHitObj->transform();
        if (CastRay(corner.position(), corner.forward(), rayLength, hit)) {
            ReadHit(hit, reading);
        }
    }
    if (rightFrontDiagonalHitObj) {
        const Transform& corner = rightFrontDiagonalHitObj->transform();
        if (CastRay(corner.position(), corner.right(), rayLength, hit)) {
            ReadHit(hit, reading);
        }
    }

    // Side rays keep the cars of the start apart.
    if (!eyesOpened) {
        if (CastRay(position, self.right(), kSideRayLength, hit)) {
            rightCollision = hit.distance < kSideCollisionDistance;
            // The reading counts on a single frame, the one that ends the start phase: before it
            // readings are ignored, and afterwards the side rays are off.
            reading = {true, false, true};
        }
        if (CastRay(position, -self.right(), kSideRayLength, hit)) {
            leftCollision = hit.distance < kSideCollisionDistance;
            reading = {true, true, true};
        }
        isSideCollision = leftCollision || rightCollision;
    }

    // Without a speed table currMaxSpeed stays 0, which counts as a turn and so keeps avoidance
    // off.
    isOnTurn = currMaxSpeed <= turnMaxSpeed;

    const bool raceStarted = race.raceStarted && race.raceStarted();
    if (startStuckCheck && raceStarted && SpeedMs() < kStuckSpeedMs) {
        // Moving again does not clear the time, so short stops add up: three of 0.7 s make 2.1 s
        // and trigger a reset.
        stuckTime += engine::Time::deltaTime();
        if (stuckTime > kStuckSeconds) {
            stuckTime = 0.0f;
            isOnTurn = false;
            brakeOnTurn = false;
            newThrottleVal = 0.0f;
            newBrakeVal = 1.0f;
            ++stuckResets;
            if (car && race.resetCar) {
                race.resetCar(car->id);
            }
        }
    }

    bool isObstacle = false;
    bool isLeft = false;
    // This clock runs from Init, not from the start of the race.
    if (timeFromStart < kStartPhaseSeconds) {
        timeFromStart += engine::Time::deltaTime();
    } else {
        isObstacle = !isOnTurn && reading.notFaster;
        isLeft = reading.isLeft;
        if (!eyesOpened) {
            eyesOpened = true;
            // GetSteer raises setNew throughout the start phase. Cleared here, the lane in xVal
            // lasts until a real obstacle; left set, an avoidance episode would begin at once.
            setNew = false;
        }
    }

    GetSteer(isObstacle, isLeft, isSideCollision);
}

void AICar::GetSteer(bool isObstacle, bool isLeft, bool sideCollision) {
    Transform* waypoint = CurrentWaypoint();
    // With no usable waypoint the steering and pedal outputs keep their last values.
    if (waypoint == nullptr || !newWayPoint || !helpTrackPosObj) {
        return;
    }
    Transform& self = transform();
    SetParentIfChanged(*newWayPoint, *waypoint);
    SetParentIfChanged(*helpTrackPosObj, *waypoint);
    Transform& target = newWayPoint->transform();
    Transform& carPose = helpTrackPosObj->transform();
    target.SetLocalPosition(glm::vec3(0.0f));
    // Placing the marker at the car's world pose under the waypoint turns its local x into the
    // car's sideways offset from that waypoint.
    carPose.SetPositionAndRotation(self.position(), self.rotation());

    const bool watched = carNo == kWatchedCarNo;
    const float offset = watched ? carPose.localPosition().x - target.localPosition().x : 0.0f;

    bool chooseX = false;
    if (isObstacle || !eyesOpened) {
        setNew = true;
        chooseX = true;
    } else if (setNew) {
        chooseX = true;
    }
    if (chooseX) {
        if (!eyesOpened) {
            // The lane kept abeam through the start, and the target after it until the first
            // avoidance: a car pushed wide by the traffic would otherwise aim along the wall,
            // or beyond it. Held within the avoidance offset, which lies on every road.
            xVal = std::clamp(carPose.localPosition().x, -kAvoidOffset, kAvoidOffset);
        } else {
            xVal = isLeft ? -kAvoidOffset : kAvoidOffset;
            SetBack();
        }
    }

    target.SetLocalPosition({xVal, 0.0f, 0.0f});
    target.SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    target.SetLocalScale(glm::vec3(1.0f));

    // The x is the waypoint's and the z the shifted target's, so xVal acts through its world z
    // part. Using the car's own height keeps the aim level.
    const glm::vec3 aim(waypoint->position().x, self.position().y, target.position().z);
    steerVector = self.InverseTransformPoint(aim);
    const float distance = glm::length(steerVector);
    // The sine of the angle to the target: a point 3 to the right and 4 ahead gives 3 / 5 = 0.6.
    const float towardsTarget = distance > 0.0f ? steerVector.x / distance : 0.0f;

    const float displaySpeed = DisplaySpeed();
    float steer = 0.0f;
    if (!isObstacle && !sideCollision) {
        steer = towardsTarget;
    } else if (sideCollision && !isOnTurn) {
        // Creeps away from the neighbour by 0.001 a frame from the last steering value; with cars
        // on both sides the left one decides.
        steer = newSteerNormalize + (leftCollision ? 0.001f : -0.001f);
    } else {
        aggressionTurnFactor = 0.2f;
        if (displaySpeed > 0.75f * static_cast<float>(turnMaxSpeed)) {
            aggressionTurnFactor = 0.4f;
        }
        const float base = aggressionTurnFactor;
        // A limit of 50 or less would divide by zero or flip the sense; steer at full base.
        const float headroom = static_cast<float>(currMaxSpeed - 50);
        // With a limit of 250 and a display speed of 100 the strength is 1 - 100 / 200 = 0.5, so a
        // base of 0.2 steers by 0.1.
        const float strength = headroom > 0.0f ? 1.0f - displaySpeed / headroom : 1.0f;
        steer = isLeft ? -base * strength : base * strength;
    }
    // Comes after the avoidance steering so that it can override it: the watched car, when fast
    // and more than 2.3 to the positive side, heads for its target.
    if (watched && displaySpeed > 100.0f && offset > 2.3f) {
        steer = towardsTarget;
    }
    newSteerNormalize = std::clamp(steer, -1.0f, 1.0f);

    if (!OnTrack(TrackInfo::Track::Desert)) {
        // A faster car needs a wider radius, or it could pass a waypoint between frames or be
        // unable to turn into it. The Desert keeps the value already set.
        distFromPath = SpeedMs() < 13.88f ? 7.0f : 20.0f;
    }

    // At most one waypoint is passed per frame, and a standing car does not run through the route.
    if (distance <= distFromPath && SpeedMs() > 0.02f) {
        if (!reversedRoute()) {
            currentPathObj = WrapPathIndex(currentPathObj + 1);
        } else {
            currentPathObj = WrapPathIndex(currentPathObj - 1);
        }
        AdvanceSection();
    }
    // Runs every frame, not just on a new section, so a change of isSlow takes effect at once. It
    // must precede WorkPedals, which reads setSpeed and startBrakes.
    ApplyLimit();
    WorkPedals();
}

void AICar::AdvanceSection() {
    if (sectionCount() == 0) {
        return;
    }
    const int end = SectionValue(1);
    bool next = false;
    if (!reversedRoute()) {
        // The index restarts low past the route's end, so a section that runs to the end is
        // over once the index has wrapped.
        const int last = static_cast<int>(path.size()) - 1;
        // On a route of 100 a section ending at 99 is never passed by index, as 99 is followed by
        // 2; the wrap flag ends it instead.
        next = currentPathObj > end || (pathObjReset && end >= last);
        if (next) {
            pathObjReset = false;
        }
    } else {
        // Here the section's end is its lowest index. With end 1, the step from 1 wraps to the
        // last index, which is not below 1, so the flag has to end the section.
        if (currentPathObj < end) {
            next = true;
        } else if (pathObjReset && end < currentPathObj) {
            pathObjReset = false;
            next = true;
        }
    }
    if (next) {
        currLimitIndex = currLimitIndex >= sectionCount() ? 1 : currLimitIndex + 1;
    }
}

void AICar::ApplyLimit() {
    if (sectionCount() == 0) {
        return;
    }
    const int limit =
        isSlow
            ? slowSpeed
            : static_cast<int>(static_cast<float>(SectionValue(limitPosIndex)) * aiSkillModifier);
    if (limit == currMaxSpeed) {
        return;
    }
    currMaxSpeed = limit;
    setSpeed = static_cast<float>(limit) * kLimitPerDisplay;
    // A higher limit reaches the drivetrain at once; for a lower one the old limit stays until
    // WorkPedals has braked the car down to it.
    if (limit < prevMaxSpeed) {
        startBrakes = true;
    } else if (dt) {
        dt->veloLimit = setSpeed;
    }
    prevMaxSpeed = currMaxSpeed;
}

void AICar::WorkPedals() {
    // Without a speed table setSpeed stays 0 and the pedals are left alone.
    if (setSpeed == 0.0f) {
        return;
    }
    const float speed = SpeedMs();
    if (startBrakes) {
        newThrottleVal = 0.0f;
        newBrakeVal = 0.5f;
        // After a drop to 144 the car brakes at half until it is down to 20 m/s; only then does
        // the drivetrain get the new limit.
        if (speed <= setSpeed) {
            if (dt) {
                dt->veloLimit = setSpeed;
            }
            startBrakes = false;
        }
    } else if (speed <= setSpeed) {
        if (brakeOnTurn) {
            newThrottleVal = 0.3f;
            newBrakeVal = 0.7f;
            if (OnTrack(TrackInfo::Track::Desert)) {
                // Queued so that brakeOnTurn can be cleared on the Desert without another ray hit.
                ComponentScheduler::Schedule(*this, CS_TASK(AICar::UnlockThrottle), 3.0f);
            }
        } else {
            newThrottleVal = 1.0f;
            newBrakeVal = 0.0f;
        }
    } else if (brakeOnTurn) {
        newThrottleVal = 0.3f;
        newBrakeVal = 0.7f;
    }
}

void AICar::SetBack() {
    // The first call of an episode only raises the flag; each later one adds a routine, and their
    // steps add up against the value GetSteer restores each frame.
    if (workingOnXval) {
        ComponentScheduler::StartRoutine(*this, CS_ROUTINE(AICar::SetBackValX));
    } else {
        workingOnXval = true;
    }
}

engine::Routine AICar::SetBackValX() {
    if (xVal > 0.0f) {
        do {
            xVal -= kReturnStep;
            co_await engine::WaitSeconds(kReturnWaitSeconds);
        } while (xVal > 0.0f);
    } else if (xVal < 0.0f) {
        do {
            xVal += kReturnStep;
            co_await engine::WaitSeconds(kReturnWaitSeconds);
        } while (xVal < 0.0f);
    }
    // The last step can overshoot, say from 0.003 to -0.002, so the value is pinned to 0. Clearing
    // both flags then lets the next obstacle start a new episode.
    xVal = 0.0f;
    setNew = false;
    workingOnXval = false;
}

}  // namespace opponents
