/*
 * Runs a car on Bullet's raycast vehicle, one suspension ray per wheel. FixedUpdate first makes
 * sure a vehicle exists for the current Bullet body, then reads back what the last world step
 * found for each wheel, and from that load and contact sets engine force, brake and steering for
 * the next step. LateUpdate poses the wheel objects from the same ray results. The wheel list, the
 * stored centres and Bullet's wheels share one index, so a lost wheel or a replaced body throws
 * the vehicle away and it is built again.
 */
#include "engine/vehiclephysics/CarDynamics.h"

#include <algorithm>
#include <cmath>

#include <BulletDynamics/Vehicle/btRaycastVehicle.h>
#include <btBulletDynamicsCommon.h>

#include "engine/core/GameObject.h"
#include "engine/core/MathUtil.h"
#include "engine/core/Scheduler.h"
#include "engine/core/Time.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/vehiclephysics/Drivetrain.h"
#include "engine/vehiclephysics/Wheel.h"

namespace engine {

using bt::ToBt;
using bt::ToGlm;

namespace {

// Signs between our inputs (drive forwards along +Z, steer + to the right) and Bullet's
// wheel set-up (axle along -X); both happen to agree with that axle.
constexpr float kDriveSign = 1.0f;
constexpr float kSteerSign = 1.0f;

// Wheel rays of a car: solid colliders on the layers its own colliders collide with, never
// the car itself.
struct WheelRaycaster : btVehicleRaycaster {
    WheelRaycaster(PhysicsWorld& world, const Rigidbody* self) : world(world), self(self) {}

    // Bullet tests the returned pointer only for null, meaning no ground. It turns the distance
    // fraction into a suspension length as fraction times ray length minus wheel radius, so the
    // fraction must refer to the full from-to ray.
    void* castRay(const btVector3& from, const btVector3& to,
                  btVehicleRaycasterResult& result) override {
        RaycastHit hit;
        if (!world.RaycastSolid(ToGlm(from), ToGlm(to), mask, self, &hit)) {
            return nullptr;
        }
        const float length = (to - from).length();
        result.m_hitPointInWorld = ToBt(hit.point);
        result.m_hitNormalInWorld = ToBt(glm::normalize(hit.normal));
        result.m_distFraction = length > 0.0f ? hit.distance / length : 0.0f;
        return hit.collider;
    }

    PhysicsWorld& world;
    const Rigidbody* self;  // only compared, never read
    uint32_t mask = 0xFFFFFFFFu;
};

// Skips its step while the chassis it was built on is not the body's current one (the body
// left the world and came back, before the car rebuilt its vehicle).
class GuardedVehicle : public btRaycastVehicle {
public:
    GuardedVehicle(const btVehicleTuning& tuning, btRigidBody* chassis, WheelRaycaster* raycaster,
                   Rigidbody& owner)
        : btRaycastVehicle(tuning, chassis, raycaster), owner_(&owner) {}

    // Compares pointers only, so the old chassis is not read through when the owner is gone or has
    // a new Bullet body.
    void updateAction(btCollisionWorld* world, btScalar step) override {
        const Rigidbody* owner = owner_.get();
        if (owner != nullptr && owner->bulletBody() == getRigidBody()) {
            btRaycastVehicle::updateAction(world, step);
        }
    }

private:
    Ref<Rigidbody> owner_;
};

}  // namespace

// Members are destroyed in reverse order, so the vehicle goes before the raycaster it points to.
struct CarDynamics::Vehicle {
    PhysicsWorld* world = nullptr;
    btRigidBody* chassis = nullptr;
    std::unique_ptr<WheelRaycaster> raycaster;
    std::unique_ptr<GuardedVehicle> vehicle;
    bool stepped = false;  // the wheels have been cast at least once

    // The world holds a plain pointer to the action, so it is taken out before the members are
    // freed.
    ~Vehicle() {
        if (vehicle) {
            world->RemoveAction(vehicle.get());
        }
    }
};

// Defaulted here and not in the header because destroying the unique_ptr needs the complete
// Vehicle type.
CarDynamics::CarDynamics() = default;
CarDynamics::~CarDynamics() = default;

void CarDynamics::Awake() {
    body_ = GetComponent<Rigidbody>();
    drivetrain_ = GetComponent<Drivetrain>();
    FindParts();
}

// Drops the vehicle first, since its wheel indices belong to the old list. The lists are then
// filled in the same order, which EnsureVehicle keeps when it adds the wheels to Bullet.
void CarDynamics::FindParts() {
    DestroyVehicle();
    wheels_ = gameObject().GetComponentsInChildren<Wheel>(true);
    wheelRefs_.assign(wheels_.begin(), wheels_.end());
    wheelCentres_.clear();
    for (const Wheel* w : wheels_) {
        wheelCentres_.push_back(transform().InverseTransformPoint(w->transform().position()));
    }
}

// Goes through the refs and not the raw pointers, so it can be called between steps after a wheel
// was destroyed. The result may then be shorter than wheels_, and its indices need not match
// Bullet's.
std::vector<Wheel*> CarDynamics::wheels() const {
    std::vector<Wheel*> live;
    for (const auto& ref : wheelRefs_) {
        if (Wheel* w = ref.get()) {
            live.push_back(w);
        }
    }
    return live;
}

void CarDynamics::OnDisable() {
    DestroyVehicle();
}

void CarDynamics::DestroyVehicle() {
    vehicle_.reset();
}

// True guarantees a live body, at least one wheel and a vehicle on the body's current chassis;
// FixedUpdate relies on all three without checking again.
bool CarDynamics::EnsureVehicle() {
    // wheels_ holds raw pointers, so dead refs must be found before anything below reads it.
    if (std::any_of(wheelRefs_.begin(), wheelRefs_.end(), [](const auto& w) { return !w; })) {
        FindParts();
    }
    Rigidbody* body = body_.get();
    if (body == nullptr || body->bulletBody() == nullptr || wheels_.empty()) {
        DestroyVehicle();
        return false;
    }
    if (vehicle_ && vehicle_->chassis == body->bulletBody()) {
        return true;
    }
    DestroyVehicle();
    auto v = std::make_unique<Vehicle>();
    v->world = &PhysicsWorld::Instance();
    v->chassis = body->bulletBody();
    v->raycaster = std::make_unique<WheelRaycaster>(*v->world, body);
    btRaycastVehicle::btVehicleTuning tuning;
    v->vehicle = std::make_unique<GuardedVehicle>(tuning, v->chassis, v->raycaster.get(), *body);
    // Axis indices for right, up and forward: X, Y, Z.
    v->vehicle->setCoordinateSystem(0, 1, 2);
    for (size_t i = 0; i < wheels_.size(); ++i) {
        // Bullet measures the mount from the centre of mass, hence the subtraction. With a wheel
        // centre at y -0.25, a rest length of 0.3 and a centre of mass at -0.3, the mount lies at
        // -0.25 + 0.3 + 0.3 = 0.35.
        const Wheel* w = wheels_[i];
        // The wheel object marks the wheel's centre at rest; the mount is above it.
        const glm::vec3 mount =
            wheelCentres_[i] + glm::vec3(0, w->suspensionRestLength, 0) - body->centerOfMass();
        // addWheel copies these values into the wheel, so one tuning object can be refilled for
        // each.
        tuning.m_suspensionStiffness = w->suspensionStiffness;
        tuning.m_suspensionCompression = w->dampingCompression;
        tuning.m_suspensionDamping = w->dampingRelaxation;
        tuning.m_maxSuspensionTravelCm = w->suspensionTravel * 100.0f;
        tuning.m_frictionSlip = w->grip;
        // Bullet clamps the spring force here. A 1200 kg car rests with about 2.9 kN on each of
        // four wheels, so ordinary driving stays far below the clamp.
        tuning.m_maxSuspensionForce = 1e7f;
        btWheelInfo& info =
            v->vehicle->addWheel(ToBt(mount), btVector3(0, -1, 0), btVector3(-1, 0, 0),
                                 w->suspensionRestLength, w->radius, tuning, w->steered);
        // The tuning has no field for this, so it is set on the wheel itself. The reference is
        // good only until the next addWheel, which may move Bullet's wheel array.
        info.m_rollInfluence = w->rollInfluence;
    }
    v->world->AddAction(v->vehicle.get());
    vehicle_ = std::move(v);
    return true;
}

float CarDynamics::speed() const {
    const Rigidbody* body = body_.get();
    return body != nullptr ? glm::length(body->velocity()) : 0.0f;
}

float CarDynamics::forwardSpeed() const {
    const Rigidbody* body = body_.get();
    return body != nullptr ? glm::dot(body->velocity(), transform().forward()) : 0.0f;
}

bool CarDynamics::anyWheelSliding() const {
    const auto live = wheels();
    return std::any_of(live.begin(), live.end(), [](const Wheel* w) { return w->sliding; });
}

bool CarDynamics::anyWheelGrounded() const {
    const auto live = wheels();
    return std::any_of(live.begin(), live.end(), [](const Wheel* w) { return w->grounded; });
}

void CarDynamics::Reset(glm::vec3 position, glm::quat rotation) {
    transform().SetPositionAndRotation(position, rotation);
    if (Rigidbody* body = body_.get()) {
        body->SetVelocity(glm::vec3(0.0f));
        body->SetAngularVelocity(glm::vec3(0.0f));
    }
    // The vehicle is kept, so the spring lengths and wheel rotation left from before the move are
    // cleared by hand.
    if (vehicle_) {
        vehicle_->vehicle->resetSuspension();
        for (int i = 0; i < vehicle_->vehicle->getNumWheels(); ++i) {
            vehicle_->vehicle->getWheelInfo(i).m_deltaRotation = 0.0f;
        }
    }
    for (Wheel* w : wheels()) {
        w->grounded = false;
        w->sliding = false;
        w->lateralSlip = 0.0f;
    }
    // Reverse and neutral go to first; a forward gear stays as it is.
    if (Drivetrain* drivetrain = drivetrain_.get()) {
        drivetrain->velo = 0.0f;
        if (drivetrain->gear() < Drivetrain::kFirst) {
            drivetrain->SetGear(Drivetrain::kFirst);
        }
    }
}

void CarDynamics::Reset(glm::vec3 position, glm::vec3 eulerDegrees) {
    Reset(position, math::Euler(eulerDegrees));
}

// Needs a vehicle whose rays have been cast. It runs before FixedUpdate writes new steering, so
// steerAngle is still the angle set for the step being read.
void CarDynamics::UpdateWheelStates(Rigidbody& body, float dt) {
    btRaycastVehicle& v = *vehicle_->vehicle;
    const float fwd = forwardSpeed();
    for (int i = 0; i < v.getNumWheels(); ++i) {
        const btWheelInfo& info = v.getWheelInfo(i);
        Wheel& w = *wheels_[static_cast<size_t>(i)];
        w.grounded = info.m_raycastInfo.m_isInContact;
        // With rest length 0.3 and travel 0.2 the shortest length is 0.1 and the range 0.4: a
        // length of 0.3 gives 1 - 0.2 / 0.4 = 0.5, and 0.1 gives 1.
        const float shortest = w.suspensionRestLength - w.suspensionTravel;
        w.compression =
            w.grounded ? math::Clamp01(1.0f - (info.m_raycastInfo.m_suspensionLength - shortest) /
                                                  (2.0f * w.suspensionTravel))
                       : 0.0f;
        w.load = w.grounded ? info.m_wheelsSuspensionForce : 0.0f;
        w.lateralSlip = 0.0f;
        if (w.grounded) {
            const glm::vec3 contact = ToGlm(info.m_raycastInfo.m_contactPointWS);
            const glm::quat steer = math::AngleAxis(w.steerAngle, math::kUp);
            const glm::vec3 axle = transform().rotation() * (steer * math::kRight);
            w.lateralSlip = glm::dot(body.GetPointVelocity(contact), axle);
        }
        // Bullet's skid value is 1 while the tyre holds and drops when its force is cut at the
        // grip limit; sideways speed catches slides that value does not show.
        w.sliding =
            w.grounded && (info.m_skidInfo < 0.95f || std::abs(w.lateralSlip) > w.slideSpeed);
        // Spin follows the car's forward speed, not the tyre, so wheels keep turning in the air
        // and under full brakes. At 10 m/s, radius 0.34 and a step of 0.02 s it advances about
        // 33.7 degrees.
        w.spinAngle = math::Repeat(w.spinAngle + fwd / w.radius * dt * math::kRad2Deg, 360.0f);
    }
}

void CarDynamics::FixedUpdate() {
    // Noted before EnsureVehicle, because after it succeeds the two pointers always match and the
    // comparison would tell nothing.
    const Rigidbody* before = body_.get();
    const bool existed = vehicle_ && before != nullptr && vehicle_->chassis == before->bulletBody();
    if (!EnsureVehicle()) {
        return;
    }
    Rigidbody& body = *body_.get();
    Drivetrain* drivetrain = drivetrain_.get();
    vehicle_->stepped = existed;
    const float dt = Time::deltaTime();
    btRaycastVehicle& v = *vehicle_->vehicle;
    // Wheel rays see what the car's own colliders collide with.
    uint32_t mask = 0;
    for (const Collider* c : body.colliders()) {
        mask |= vehicle_->world->CollisionMask(c->gameObject().layer());
    }
    // A body without colliders would leave the mask at 0, which selects no layer, so the rays then
    // use all of them.
    vehicle_->raycaster->mask = body.colliders().empty() ? 0xFFFFFFFFu : mask;

    if (vehicle_->stepped) {
        UpdateWheelStates(body, dt);
    }

    const glm::vec3 velocity = body.velocity();
    const float velo = glm::length(velocity);
    const float fwd = forwardSpeed();
    const float th = math::Clamp01(throttle);
    const float br = math::Clamp01(brake);
    const float hb = math::Clamp01(handbrake);

    // Drive force at the rims, faded out under the speed limit.
    float drive = 0.0f;
    float limit = 1e9f;
    if (drivetrain != nullptr) {
        drivetrain->velo = velo;
        // Shift comes before Drive, so a shift begun now already cuts this step's force. Passing
        // the current gear as target is what lets the automatic box choose.
        drivetrain->Shift(targetGear >= 0 ? targetGear : drivetrain->gear(), dt);
        limit = drivetrain->veloLimit;
        // Backwards in reverse, the reverse cap; rolling on forwards, reverse only brakes.
        if (drivetrain->gear() == Drivetrain::kReverse && fwd <= 0.0f) {
            limit = std::min(limit, drivetrain->reverseVeloLimit);
        }
        float radius = wheels_.front()->radius;
        for (const Wheel* w : wheels_) {
            if (w->powered) {
                radius = w->radius;
                break;
            }
        }
        // Bullet applies a wheel's brake only while its engine force is zero, so any braking drops
        // the throttle; the handbrake clears the engine force below for the same reason.
        drive = drivetrain->Drive(br > 0.0f ? 0.0f : th, fwd, radius, dt);
        // With a limit of 50 and a band of 0.25, full drive lasts to 49.75 m/s, half is left at
        // 49.875 and none at 50. The floor on the band avoids dividing by zero.
        drive *= math::Clamp01((limit - velo) / std::max(limiterBand, 1e-3f));
    }

    int powered = 0;
    for (const Wheel* w : wheels_) {
        // Wheels in the air get no share: with three of four powered wheels grounded, each takes a
        // third of the drive.
        powered += w->powered && w->grounded ? 1 : 0;
    }
    for (int i = 0; i < v.getNumWheels(); ++i) {
        Wheel& w = *wheels_[static_cast<size_t>(i)];
        float engineForce = 0.0f;
        if (w.powered && w.grounded && powered > 0 && hb <= 0.0f) {
            engineForce = drive / static_cast<float>(powered);
            if (tractionControl) {
                // Stays a tenth under the tyre's limit: grip 1.5 and a load of 3000 N allow 4050 N
                // either way.
                const float most = 0.9f * w.grip * w.load;
                engineForce = std::clamp(engineForce, -most, most);
            }
        }
        float brakeForce = br * maxBrakeForce / static_cast<float>(wheels_.size());
        if (antiLock && w.grounded) {
            brakeForce = std::min(brakeForce, 0.9f * w.grip * w.load);
        }
        // Comes after the anti-lock cap on purpose of order: the handbrake can exceed that cap and
        // lock the wheel.
        if (w.handbraked && hb > 0.0f) {
            brakeForce = std::max(brakeForce, hb * handbrakeForce);
        }
        // Only a coasting or braked wheel gets rolling resistance, 45 N at a load of 3000 N.
        if (engineForce == 0.0f) {
            brakeForce = std::max(brakeForce, rollingResistance * w.load);
        }
        v.applyEngineForce(kDriveSign * engineForce, i);
        v.setBrake(brakeForce * dt, i);  // Bullet takes the brake as an impulse per step
        w.steerAngle = w.steered ? steering * maxSteerAngle : 0.0f;
        v.setSteeringValue(kSteerSign * w.steerAngle * math::kDeg2Rad, i);
    }

    // Air: drag against the motion, downforce along the car's down axis.
    if (velo > 0.01f) {
        // Velocity times speed has the length of speed squared: at 30 m/s a factor of 0.36 gives
        // 324 N.
        body.AddForce(-velocity * (aerodynamicDrag * velo));
        body.AddForce(-transform().up() * (downforce * velo * velo));
    }
    // On the ground above the limit (a lowered limit, a slope): slowed back down. Only the
    // motion along the road is touched, so jumps and falls stay natural.
    const glm::vec3 up = transform().up();
    const glm::vec3 along = velocity - up * glm::dot(velocity, up);
    const float alongSpeed = glm::length(along);
    if (alongSpeed > limit && anyWheelGrounded()) {
        // Never goes below the limit in one step. At 52 m/s along the road with a limit of 50, 8
        // m/s^2 over 0.02 s gives 51.84.
        const float slowed = std::max(limit, alongSpeed - limiterDeceleration * dt);
        body.SetVelocity(velocity - along * (1.0f - slowed / alongSpeed));
    }
    // A car at rest may have been put to sleep by the physics and would not answer the inputs.
    if (th > 0.0f || br > 0.0f || std::abs(steering) > 0.0f) {
        body.WakeUp();
    }
}

void CarDynamics::LateUpdate() {
    if (std::any_of(wheelRefs_.begin(), wheelRefs_.end(), [](const auto& w) { return !w; })) {
        FindParts();  // a wheel went away; the vehicle is rebuilt at the next step
    }
    // Until the rays have been cast there are no wheel positions to read, so the wheel objects
    // stay put.
    if (!vehicle_ || !vehicle_->stepped) {
        return;
    }
    btRaycastVehicle& v = *vehicle_->vehicle;
    const glm::quat chassis = transform().rotation();
    for (int i = 0; i < v.getNumWheels(); ++i) {
        const btWheelInfo& info = v.getWheelInfo(i);
        Wheel& w = *wheels_[static_cast<size_t>(i)];
        const glm::vec3 centre =
            ToGlm(info.m_raycastInfo.m_hardPointWS) +
            ToGlm(info.m_raycastInfo.m_wheelDirectionWS) * info.m_raycastInfo.m_suspensionLength;
        // Read right to left: spin about the axle, then steer about up, then the chassis. Swapping
        // the first two would tilt the steering axis with the spin.
        const glm::quat rotation = chassis * math::AngleAxis(w.steerAngle, math::kUp) *
                                   math::AngleAxis(w.spinAngle, math::kRight);
        w.transform().SetPositionAndRotation(centre, rotation);
    }
}

}  // namespace engine
