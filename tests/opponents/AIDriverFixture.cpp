/*
 * Builds the world the driver tests run in: race settings, a waypoint chain, and a Test Track
 * scene with colliders, buoys and cars. The scene constructor applies the settings first, then
 * loads the track, and only then sets up the race controller that spawned cars register with. In a
 * driven car the AI driver leaves its wishes in its own fields, and the input controller copies
 * them out when asked for input.
 */
#include "AIDriverFixture.h"

#include "engine/core/LayerMask.h"
#include "engine/core/Time.h"
#include "engine/physics/CollisionMesh.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/PhysicMaterial.h"
#include "engine/vehiclephysics/CarDynamics.h"
#include "opponents/AISpeedLimitsSelector.h"
#include "race/GameController.h"
#include "race/TrackController.h"
#include "setup/Global.h"
#include "setup/RaceData.h"
#include "vehicle/Car.h"

namespace opponents::testing {

// The outputs are references, so both paths assign throttle, brake and steering; otherwise the
// caller's previous values would stay in force. The target gear is left untouched.
void AIReadingController::GetInput(float& throttleIn, float& brakeIn, float& steerIn,
                                   float& handbrakeIn, float& clutchIn, bool& startEngineIn,
                                   int& /*targetGear*/) {
    handbrakeIn = 0.0f;
    clutchIn = 0.0f;
    startEngineIn = false;
    const auto* driver = dynamic_cast<const AICar*>(aiDriver.get());
    if (!aiControlled || driver == nullptr) {
        throttleIn = 0.0f;
        brakeIn = 0.0f;
        steerIn = 0.0f;
        return;
    }
    steerIn = driver->newSteerNormalize;
    // Sliding overrides the pedals but not the steering: a driver asking for throttle 1 and brake
    // 0 gets 0 and 0.2 until the slide ends.
    throttleIn = driver->isCarSliding ? 0.0f : driver->newThrottleVal;
    brakeIn = driver->isCarSliding ? 0.2f : driver->newBrakeVal;
}

void SetUpRace(setup::TrackInfo::Track track, bool reversed, int additionalParam) {
    engine::Time::SetFixedDeltaTime(0.01f);
    engine::Time::SetTimeScale(1.5f);
    engine::Time::SetTargetFrameRate(60);
    engine::LayerMask::SetLayerName(kCarLayer, "Car");
    setup::TrackInfo info(track, reversed);
    info.additionalParam = additionalParam;
    setup::Global::raceData = setup::RaceData(3, info);
}

// The root doubles as waypoint 0, so three poses give the root, Point1 and Point2. An empty list
// still yields a tagged root.
engine::GameObject* BuildTrackPoints(const std::vector<race::TrackPose>& waypoints) {
    auto* root = engine::GameObject::Create("TrackPoints");
    root->SetTag("TrackPoints");
    if (waypoints.empty()) {
        return root;
    }
    // The root is placed before it has children, because moving it afterwards would carry them
    // along.
    root->transform().SetPosition(waypoints[0].position);
    for (size_t i = 1; i < waypoints.size(); ++i) {
        auto* point = engine::GameObject::Create("Point" + std::to_string(i), &root->transform());
        point->transform().SetPosition(waypoints[i].position);
    }
    return root;
}

TestTrackScene::TestTrackScene() {
    SetUpRace(setup::TrackInfo::Track::Test);

    asset_ = race::TrackAsset::Load(setup::TrackInfo::Track::Test);
    // The ASSERT macros need a function returning void, so a constructor has to record the failure
    // and return by itself.
    if (!asset_) {
        ADD_FAILURE() << "the Test Track does not load";
        return;
    }
    // One collider per mesh lets each keep the material of its own surface.
    for (const race::TrackMesh& source : asset_->meshes) {
        auto mesh = std::make_shared<engine::CollisionMesh>();
        mesh->vertices = source.vertices;
        mesh->indices = source.indices;
        auto* object = engine::GameObject::Create(source.name);
        auto* collider = object->AddComponent<engine::MeshCollider>();
        collider->SetSharedMesh(mesh);
        collider->SetSharedMaterial(std::make_shared<engine::PhysicMaterial>(source.surface));
    }
    BuildTrackPoints(asset_->waypoints);

    // The race controller and its track stay inactive: the tests drive the race themselves.
    auto* controlObject = engine::GameObject::Create("GameController");
    controlObject->SetActive(false);
    race.control = controlObject->AddComponent<race::GameController>();
    race.track = controlObject->AddComponent<race::TrackController>();
    race.control->track = race.track;
    race.control->raceStarted = true;
    race::GameController::instance = race.control;
    auto* buoys = engine::GameObject::Create("Buoys");
    for (const race::TrackPose& pose : asset_->buoys) {
        auto* buoy = engine::GameObject::Create("Buoy", &buoys->transform());
        buoy->transform().SetPositionAndRotation(pose.position, pose.Rotation());
        race.track->buoys.push_back(&buoy->transform());
    }
}

// The ground point is on the road surface; the car's origin is raised above it by the ride height.
// An undriven car comes back without driver or controller.
TestTrackScene::DrivenCar TestTrackScene::SpawnCar(glm::vec3 groundPoint, float yawDegrees, int id,
                                                   setup::CarModel type, bool driven) {
    engine::VehicleSpec spec;
    spec.veloLimit = 60.0f;
    const race::TrackPose pose{groundPoint, yawDegrees};
    const glm::vec3 at =
        groundPoint + glm::vec3(0.0f, engine::VehicleFactory::RideHeight(spec), 0.0f);
    DrivenCar result{engine::VehicleFactory::Build(spec, at, pose.Rotation())};
    result.parts.chassis->SetLayer(kCarLayer);
    auto* car = result.parts.root->AddComponent<vehicle::Car>();
    car->id = id;
    car->type = type;
    // Cars are stored by id, with null in the gaps: id 3 in an empty list makes four entries, the
    // first three null. Reusing an id replaces the earlier entry.
    if (race.control->cars.size() <= static_cast<size_t>(id)) {
        race.control->cars.resize(static_cast<size_t>(id) + 1, nullptr);
    }
    race.control->cars[static_cast<size_t>(id)] = car;
    if (!driven) {
        result.parts.dynamics->brake = 1.0f;
        result.parts.dynamics->handbrake = 1.0f;
        return result;
    }
    result.parts.root->AddComponent<AISpeedLimitsSelector>();
    result.ai = result.parts.root->AddComponent<AICar>();
    // The link comes from the controller current at spawn time, so replacing race.control affects
    // the cars spawned after that.
    result.ai->race = race.control->DriverLink();
    result.controller = result.parts.root->AddComponent<AIReadingController>();
    result.controller->aiControlled = true;
    result.controller->aiDriver = result.ai;
    return result;
}

// Where there is no road under the point, the height falls back to 0.
glm::vec3 TestTrackScene::Ground(float x, float z) const {
    return {x, asset_->RoadHeightAt(x, z).value_or(0.0f), z};
}

// Slots count from 0 and ids from 1, so slot 0 holds car 1. The height comes from the road, not
// from the grid pose, and a slot outside the grid throws.
TestTrackScene::DrivenCar TestTrackScene::SpawnOnGrid(int slot) {
    const race::TrackPose& pose = asset_->normal.grid.at(static_cast<size_t>(slot));
    return SpawnCar(Ground(pose.position.x, pose.position.z), pose.yawDegrees, slot + 1);
}

}  // namespace opponents::testing
