#pragma once

#include <memory>
#include <optional>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/vehiclephysics/CarController.h"
#include "engine/vehiclephysics/Drivetrain.h"
#include "engine/vehiclephysics/VehicleFactory.h"
#include "opponents/AICar.h"
#include "race/TrackAsset.h"
#include "setup/CarModel.h"
#include "setup/TrackInfo.h"
#include "support/EngineTest.h"

namespace race {
class GameController;
class TrackController;
}  // namespace race

namespace opponents::testing {

// Reads the AI driver the way the game's input controller does: its steering as it stands,
// its pedals unless the car is sliding (then no throttle and a light brake).
class AIReadingController : public engine::CarController {
protected:
    void GetInput(float& throttleIn, float& brakeIn, float& steerIn, float& handbrakeIn,
                  float& clutchIn, bool& startEngineIn, int& /*targetGear*/) override;
};

constexpr int kCarLayer = 8;

// The race controller the drivers talk to, on an inactive object so that it does not build
// a race of its own: it reports the race as started and owns the track's buoys.
struct RaceStub {
    race::GameController* control = nullptr;
    race::TrackController* track = nullptr;
};

// Race state for a track and direction: the race clock, Global::raceData with three
// opponents, and the "Car" layer named.
void SetUpRace(setup::TrackInfo::Track track, bool reversed = false, int additionalParam = 0);

// The "TrackPoints" hierarchy from poses: the root at the first, the others as its children
// in order.
engine::GameObject* BuildTrackPoints(const std::vector<race::TrackPose>& waypoints);

// The generated Test Track in the current engine: road, walls and terrain as mesh colliders,
// its waypoints as the "TrackPoints" hierarchy, the race clock, and a started race whose
// controller owns the track's buoys.
class TestTrackScene {
public:
    TestTrackScene();

    struct DrivenCar {
        engine::VehicleFactory::Car parts;
        AICar* ai = nullptr;
        AIReadingController* controller = nullptr;
        engine::Drivetrain& drivetrain() const { return *parts.drivetrain; }
        engine::Transform& transform() const { return parts.root->transform(); }
    };

    // A car of the given type standing on the ground point, its chassis on the Car layer; with
    // an AI driver when `driven`, else parked with its brakes on.
    DrivenCar SpawnCar(glm::vec3 groundPoint, float yawDegrees, int id,
                       setup::CarModel type = setup::CarModel::Vice, bool driven = true);
    // Grid slot i of the normal direction, as car i + 1.
    DrivenCar SpawnOnGrid(int slot);
    // A point on the road surface.
    glm::vec3 Ground(float x, float z) const;

    const race::TrackAsset& asset() const { return *asset_; }
    RaceStub race;

private:
    std::optional<race::TrackAsset> asset_;
};

class TestTrackFixture : public EngineTest {
protected:
    using DrivenCar = TestTrackScene::DrivenCar;
    TestTrackScene scene;
};

}  // namespace opponents::testing
