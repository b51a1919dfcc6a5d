#include <cmath>

#include "VehicleTest.h"
#include "engine/core/MathUtil.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/vehiclephysics/CarCameraController.h"
#include "engine/vehiclephysics/CarDynamics.h"
#include "race/GameController.h"
#include "vehicle/CarCameras.h"
#include "vehicle/ChangeCam.h"
#include "vehicle/MainCam.h"

namespace {

using engine::math::DeltaAngle;
using engine::math::Euler;
using engine::math::kDeg2Rad;
using engine::math::Rotate;
using vehicle::CarCameras;
using Cameras = vehicle::CarCameras::Cameras;

constexpr glm::vec3 kForward{0.0f, 0.0f, 1.0f};

class CameraTest : public VehicleTest {
protected:
    CameraTest() { CarCameras::selectedSeason = 1; }
    ~CameraTest() override { CarCameras::selectedSeason = 1; }

    CarCameras* MakeCamera(engine::GameObject* target) {
        auto* go = engine::GameObject::Create("Main Camera");
        go->SetTag("MainCamera");
        camera = go->AddComponent<engine::Camera>();
        auto* cameras = go->AddComponent<CarCameras>();
        cameras->target = target;
        return cameras;
    }
    // A body that floats at a set speed, its dynamics reading that speed.
    engine::GameObject* MakeMovingTarget(glm::vec3 at, float yaw) {
        auto* go = engine::GameObject::Create("Target");
        go->transform().SetPosition(at);
        go->transform().SetEulerAngles({0.0f, yaw, 0.0f});
        body = go->AddComponent<engine::Rigidbody>();
        body->SetUseGravity(false);
        go->AddComponent<engine::BoxCollider>()->SetSize({2.0f, 1.0f, 4.0f});
        dynamics = go->AddComponent<engine::CarDynamics>();
        return go;
    }

    engine::Camera* camera = nullptr;
    engine::Rigidbody* body = nullptr;
    engine::CarDynamics* dynamics = nullptr;
};

TEST_F(CameraTest, ClampAngleWrapsOnceThenClamps) {
    struct Case {
        float angle, min, max, expected;
    };
    const Case cases[] = {
        {-400.0f, -20.0f, 80.0f, -20.0f},  {370.0f, -20.0f, 80.0f, 10.0f},
        {30.0f, -20.0f, 80.0f, 30.0f},     {100.0f, -20.0f, 80.0f, 80.0f},
        {-750.0f, -720.0f, 0.0f, -390.0f}, {-360.0f, -400.0f, 400.0f, -360.0f},
    };
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(CarCameras::ClampAngle(c.angle, c.min, c.max), c.expected) << c.angle;
    }
}

TEST_F(CameraTest, ChaseTurnsAndRisesAtItsDampingRates) {
    auto* target = engine::GameObject::Create("Target");
    target->transform().SetPosition({0.0f, 0.0f, 20.0f});
    target->transform().SetEulerAngles({0.0f, 90.0f, 0.0f});
    CarCameras* cameras = MakeCamera(target);
    RunFrames(1);
    // One frame of 0.025 s: 3 x 0.025 of the way round, 2 x 0.025 of the way up.
    engine::Transform& cam = cameras->transform();
    EXPECT_NEAR(DeltaAngle(cam.eulerAngles().y, 90.0f * 0.075f), 0.0f, 1e-3f);
    EXPECT_NEAR(cam.position().y, 2.5f * 0.05f, 1e-4f);
    RunFrames(1);
    const float yaw2 = 6.75f + (90.0f - 6.75f) * 0.075f;
    EXPECT_NEAR(DeltaAngle(cam.eulerAngles().y, yaw2), 0.0f, 1e-3f);
    EXPECT_NEAR(cam.position().y, 0.125f + (2.5f - 0.125f) * 0.05f, 1e-4f);
    // Settled: behind the target at the set distance and height, looking at its origin.
    RunFrames(300);
    EXPECT_TRUE(Near(cam.position(), {-10.0f, 2.5f, 20.0f}, 1e-2f));
    EXPECT_TRUE(Near(cam.forward(), glm::normalize(glm::vec3(10.0f, -2.5f, 0.0f)), 1e-3f));
    EXPECT_FLOAT_EQ(camera->fieldOfView, 60.0f);
}

TEST_F(CameraTest, ChaseClosesInAndWidensWithSpeedMoreInEarlySeasonsKeepingTheCarsSize) {
    struct Case {
        int season;
        float speed;  // m/s
        float f;      // expected speed share
    };
    const Case cases[] = {
        {1, 5.0f, 0.0f},  // below 40 km/h: no zoom
        {1, 30.0f, (30.0f - 11.111112f) / 58.333336f},
        {1, 50.0f, (50.0f - 11.111112f) / 58.333336f},
        {3, 50.0f, (50.0f - 11.111112f) / 58.333336f},
        {5, 50.0f, (50.0f - 11.111112f) / 58.333336f},
        {3, 80.0f, 1.0f},  // 250 km/h and up: full zoom; season 3 sits on the car
        {9, 40.0f, (40.0f - 11.111112f) / 58.333336f},  // read as season 5
    };
    for (const Case& c : cases) {
        CarCameras::selectedSeason = c.season;
        const float x = static_cast<float>(&c - cases) * 100.0f;
        engine::GameObject* target = MakeMovingTarget({x, 50.0f, 0.0f}, 30.0f);
        CarCameras* cameras = MakeCamera(target);
        cameras->rotationDamping = 1000.0f;  // follow at once: only the zoom is measured
        cameras->heightDamping = 1000.0f;
        const glm::vec3 heading = Rotate(Euler(0.0f, 30.0f, 0.0f), kForward);
        body->SetVelocity(heading * c.speed);
        RunFrames(1);
        body->SetVelocity(heading * c.speed);
        RunFrames(1);

        const float speed = dynamics->speed();
        ASSERT_NEAR(speed, c.speed, 0.5f) << c.season << " " << c.speed;
        const float f = CarCameras::SpeedFactor(speed);
        EXPECT_NEAR(f, c.f, 0.01f);
        const float divisor = 0.75f + (std::min(c.season, 5) - 1) * 0.125f;
        EXPECT_FLOAT_EQ(cameras->zoomDivisor, divisor);
        const glm::vec3 goal = target->transform().position();
        glm::vec3 expected = goal - heading * 10.0f * (1.0f - f * f / divisor);
        expected.y = goal.y + 2.5f;
        EXPECT_TRUE(Near(cameras->transform().position(), expected, 1e-2f))
            << "season " << c.season << " speed " << c.speed;
        // The view widens as the chase closes in, so the car keeps its size on the screen
        // (distance x tan(half the view) stays), up to 110 degrees once it would sit on it.
        const float zoom = 1.0f - f * f / divisor;
        const float halfView = camera->fieldOfView * 0.5f * kDeg2Rad;
        if (zoom > 0.41f) {
            EXPECT_NEAR(10.0f * zoom * std::tan(halfView), 10.0f * std::tan(30.0f * kDeg2Rad),
                        1e-3f)
                << "season " << c.season << " speed " << c.speed;
        } else if (zoom < 0.4f) {
            EXPECT_FLOAT_EQ(camera->fieldOfView, 110.0f);
        }
        EXPECT_GE(camera->fieldOfView, 60.0f);
    }
}

// Hit from behind in a dip, the player's car has another one against its tail, standing on
// the rise behind it: the chase, which would sit in that car's cabin, stays out of its body,
// between the two.
TEST_F(CameraTest, TheChaseStaysOutOfACarRightBehind) {
    vehicle::Car* player = Spawn(0, setup::CarModel::Porsche911GT3, 0, false, {0, 0, 0});
    ASSERT_NE(player, nullptr);
    const float length = vehicle::CarCatalogue::Get(setup::CarModel::Porsche911GT3).bodySize.z;
    auto* rise = engine::GameObject::Create("Rise");
    rise->transform().SetPosition({0.0f, 0.4f, -(length + 4.5f)});
    rise->AddComponent<engine::BoxCollider>()->SetSize({6.0f, 0.8f, 8.0f});
    vehicle::Car* behind =
        Spawn(1, setup::CarModel::DodgeViper, 1, false, {0, 0.8f, -(length + 0.3f)});
    ASSERT_NE(behind, nullptr);
    CarCameras* cameras = MakeCamera(nullptr);
    cameras->SetCamera(0, &player->gameObject());
    RunFrames(40);

    // Nothing of the other car between the camera and the point above the player's car it
    // looks from: the camera is outside that car's body, and sees the player's car.
    const glm::vec3 p = cameras->transform().position();
    const glm::vec3 from = player->transform().position() + glm::vec3(0.0f, cameras->height, 0.0f);
    for (const engine::RaycastHit& hit :
         engine::Physics::RaycastAll(from, p - from, glm::length(p - from))) {
        EXPECT_FALSE(hit.collider->transform().IsChildOf(behind->transform()))
            << hit.collider->gameObject().name() << " at " << hit.distance;
    }
    EXPECT_LT(p.z, player->transform().position().z);
    EXPECT_GT(p.z, behind->transform().position().z);
}

TEST_F(CameraTest, WithoutATargetTheCameraStaysPut) {
    CarCameras* cameras = MakeCamera(nullptr);
    cameras->transform().SetPosition({1.0f, 2.0f, 3.0f});
    for (Cameras mode :
         {Cameras::SmoothLookAt, Cameras::MouseOrbit, Cameras::FixedTo, Cameras::Map}) {
        cameras->mycamera = mode;
        RunFrames(3);
        EXPECT_TRUE(Near(cameras->transform().position(), {1.0f, 2.0f, 3.0f}));
        EXPECT_FLOAT_EQ(camera->fieldOfView, 60.0f);
    }
}

TEST_F(CameraTest, OrbitFixedAndMapViewsPlaceTheCamera) {
    auto* target = engine::GameObject::Create("Target");
    target->transform().SetPosition({5.0f, 1.0f, -3.0f});
    target->transform().SetEulerAngles({10.0f, 40.0f, 5.0f});
    CarCameras* cameras = MakeCamera(target);
    engine::Transform& cam = cameras->transform();

    // Orbit: pitch clamped to its limit, distance to its range, at the orbit angles.
    cameras->mycamera = Cameras::MouseOrbit;
    cameras->x = 30.0f;
    cameras->y = 95.0f;
    cameras->distance = 50.0f;
    RunFrames(200);
    EXPECT_FLOAT_EQ(cameras->y, 80.0f);
    EXPECT_FLOAT_EQ(cameras->distance, 30.0f);
    const glm::quat orbit = Euler(80.0f, 30.0f, 0.0f);
    EXPECT_TRUE(SameRotation(cam.rotation(), orbit, 1e-5f));
    EXPECT_TRUE(Near(cam.position(), Rotate(orbit, {0, 0, -30.0f}) + glm::vec3(5, 1, -3), 1e-2f));

    // Fixed, undamped: the target's angles plus the offsets, behind it along the view.
    cameras->mycamera = Cameras::FixedTo;
    cameras->distance = 6.0f;
    cameras->height = 1.5f;
    cameras->pitchAngle = 4.0f;
    cameras->yawAngle = 20.0f;
    RunFrames(1);
    const glm::quat fixed = Euler(14.0f, 60.0f, 5.0f);
    EXPECT_TRUE(SameRotation(cam.rotation(), fixed));
    EXPECT_TRUE(
        Near(cam.position(), glm::vec3(5, 2.5f, -3) - Rotate(fixed, kForward) * 6.0f, 1e-3f));
    EXPECT_FLOAT_EQ(cameras->x, 0.0f);
    EXPECT_FLOAT_EQ(cameras->y, 0.0f);

    // Fixed, damped: the extra pitch too (the blend is complete after the first second).
    cameras->dampFixedCamera = true;
    RunFrames(1);
    const glm::quat damped = Euler(14.1f, 60.0f, 5.0f);
    EXPECT_TRUE(SameRotation(cam.rotation(), damped));
    EXPECT_TRUE(
        Near(cam.position(), glm::vec3(5, 2.5f, -3) - Rotate(damped, kForward) * 6.0f, 1e-3f));

    // Map: over the target at the camera's own height, turned with the target's heading.
    cameras->mycamera = Cameras::Map;
    cam.SetPositionAndRotation({0.0f, 80.0f, 0.0f}, Euler(90.0f, 0.0f, 0.0f));
    RunFrames(1);
    EXPECT_TRUE(Near(cam.position(), {5.0f, 80.0f, -3.0f}, 1e-3f));
    EXPECT_TRUE(SameRotation(cam.rotation(), Euler(90.0f, 40.0f, 0.0f), 1e-4f));
}

TEST_F(CameraTest, ControllerSetUpSizesTheChaseToTheCar) {
    // A small and a large car.
    const setup::CarModel models[] = {setup::CarModel::Bullet, setup::CarModel::R18};
    float x = 0.0f;
    for (setup::CarModel model : models) {
        vehicle::Car* car = Spawn(static_cast<int>(model), model, 0, false, {x += 20.0f, 0, 0});
        ASSERT_NE(car, nullptr);
        CarCameras* cameras = MakeCamera(nullptr);
        cameras->mycamera = Cameras::Map;
        // Through the vehicle-physics controller, as the race controller does it.
        engine::CarCameraController* controller = cameras;
        controller->SetCamera(0, &car->gameObject());
        EXPECT_EQ(cameras->mycamera, Cameras::SmoothLookAt);
        EXPECT_EQ(cameras->target.get(), &car->gameObject());
        const float largest = engine::CarCameraController::LargestColliderSize(car->gameObject());
        const vehicle::CarModelData& data = vehicle::CarCatalogue::Get(model);
        EXPECT_GE(largest, data.bodySize.z);
        EXPECT_FLOAT_EQ(cameras->distance, std::max(1.2f * largest, 4.0f));
        EXPECT_FLOAT_EQ(cameras->height, 0.25f * cameras->distance);
        EXPECT_FLOAT_EQ(cameras->pitchAngle, -cameras->height);
        EXPECT_FLOAT_EQ(cameras->rotationDamping, 3.0f);
        EXPECT_FLOAT_EQ(cameras->heightDamping, 100.0f);
    }
    // A small target still gets the least distance.
    auto* cone = engine::GameObject::Create("Cone");
    cone->AddComponent<engine::BoxCollider>()->SetSize({0.5f, 0.5f, 0.5f});
    CarCameras* cameras = MakeCamera(nullptr);
    cameras->SetCamera(0, cone);
    EXPECT_FLOAT_EQ(cameras->distance, 4.0f);
    EXPECT_FLOAT_EQ(cameras->height, 1.0f);
    EXPECT_FLOAT_EQ(cameras->pitchAngle, -1.0f);
}

TEST_F(CameraTest, MainCamRegistersItsCameraAndPicksTheIntroRig) {
    EXPECT_EQ(vehicle::MainCam::Get(), nullptr);
    // Before registration the scene's main camera stands in.
    auto* other = engine::GameObject::Create("Other");
    other->SetTag("MainCamera");
    auto* otherCamera = other->AddComponent<engine::Camera>();
    EXPECT_EQ(vehicle::MainCam::Get(), otherCamera);

    auto* go = engine::GameObject::Create("RaceCamera");
    auto* raceCamera = go->AddComponent<engine::Camera>();
    auto* main = go->AddComponent<vehicle::MainCam>();
    EXPECT_EQ(vehicle::MainCam::Get(), raceCamera);

    auto rig = [](const char* name) { return engine::GameObject::Create(name); };
    main->monzaCam = rig("Monza");
    main->aznomCam = rig("Aznom");
    main->countryCam = rig("Country");
    main->highwayCam = rig("Highway");
    main->canyonCam = rig("Canyon");
    using Track = setup::TrackInfo::Track;
    struct Case {
        Track track;
        bool reversed;
        bool tutorial;
        const char* rig;  // null: none
    };
    const Case cases[] = {
        {Track::Monza, false, false, "Monza"},     {Track::Monza, true, false, "Aznom"},
        {Track::Country, false, false, "Country"}, {Track::Country, true, false, "Highway"},
        {Track::Canyon, false, false, "Canyon"},   {Track::Canyon, true, false, "Canyon"},
        {Track::Monza, false, true, nullptr},      {Track::Country, false, true, "Country"},
        {Track::Canyon, true, true, "Canyon"},     {Track::Desert, false, false, nullptr},
        {Track::Test, false, false, nullptr},
    };
    for (const Case& c : cases) {
        engine::GameObject* picked = main->IntroRig(c.track, c.reversed, c.tutorial);
        if (c.rig == nullptr) {
            EXPECT_EQ(picked, nullptr) << static_cast<int>(c.track);
        } else {
            ASSERT_NE(picked, nullptr) << c.rig;
            EXPECT_EQ(picked->name(), c.rig);
        }
    }

    // Gone with its object.
    engine::DestroyImmediate(go);
    EXPECT_EQ(vehicle::MainCam::Get(), otherCamera);
}

TEST_F(CameraTest, ChangeCamListsTheRaceCarsAndWatchesThePlayer) {
    engine::GameObject* a = engine::GameObject::Create("CarA");
    engine::GameObject* b = engine::GameObject::Create("CarB");
    const std::vector<vehicle::Car*> cars = {a->AddComponent<vehicle::Car>(),
                                             b->AddComponent<vehicle::Car>()};

    CarCameras* cameras = MakeCamera(nullptr);
    auto* change = cameras->gameObject().AddComponent<vehicle::ChangeCam>();
    change->raceCars = [&cars] { return cars; };
    RunFrames(1);
    EXPECT_EQ(change->carCameras.get(), cameras);
    ASSERT_EQ(change->carTransforms.size(), 2u);
    EXPECT_EQ(change->carTransforms[0], &a->transform());
    EXPECT_EQ(change->carTransforms[1], &b->transform());
    EXPECT_EQ(vehicle::ChangeCam::cnt, 0);
}

}  // namespace
