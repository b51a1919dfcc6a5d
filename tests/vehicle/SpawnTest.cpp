/*
 * Spawns cars through the VehicleTest fixture and checks the result: identity, speed limit,
 * colliders, name plate, materials, skins, skid marks and driver. Spawn() goes through a lazily
 * created CarResourceManager, and the checks then read components off the car's game object or
 * compare material and texture pointers with the manager's resource packs. Ghost models are loaded
 * straight from their templates, without the manager. The track, the device model and the keep-out
 * zones are shared state, so a test sets them before the step that depends on them.
 */
#include <set>
#include <string>

#include "RenderProbe.h"
#include "VehicleTest.h"
#include "engine/core/Resources.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/DeviceInfo.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/vehiclephysics/CarController.h"
#include "engine/vehiclephysics/CarDynamics.h"
#include "engine/vehiclephysics/Drivetrain.h"
#include "opponents/AICar.h"
#include "opponents/AISpeedLimitsSelector.h"
#include "vehicle/CarCollider.h"
#include "vehicle/CarNameDisplay.h"
#include "vehicle/MobileCarController.h"
#include "vehicle/SteeringHelper.h"

namespace {

using setup::CarModel;
using vehicle::Car;
using vehicle::CarCatalogue;

// Valid model values run from 0 to 16, so 17 is the first one past the end; the out-of-range test
// below relies on that. A new model needs this count raised, or the loops skip it.
constexpr int kModelCount = 17;

// A plain cast without a range check: the caller keeps i below kModelCount.
CarModel ModelAt(int i) {
    return static_cast<CarModel>(i);
}

// The leading :: is needed because this overload hides the global function of the same name, and
// that one takes a game object rather than a Car.
engine::Material* PartMaterial(Car& car, const std::string& name) {
    return ::PartMaterial(car.gameObject(), name);
}

class SpawnTest : public VehicleTest {};

TEST_F(SpawnTest, EveryModelSpawnsAsItsOwnAssetWithItsTypeAndTopSpeed) {
    for (int i = 0; i < kModelCount; ++i) {
        // The index doubles as id and model, the skin cycles through 0 to 3, and only car 0 is the
        // player. Cars stand 10 units apart along x so that they do not spawn inside one another.
        Car* car = Spawn(i, ModelAt(i), i % 4, i == 0, {i * 10.0f, 0, 0});
        ASSERT_NE(car, nullptr) << i;
        const vehicle::CarModelData& data = CarCatalogue::Get(ModelAt(i));
        EXPECT_EQ(car->gameObject().name(), data.assetName);
        EXPECT_EQ(car->id, i);
        EXPECT_EQ(car->playerName, "Driver" + std::to_string(i));
        EXPECT_EQ(car->type, data.type);
        // Only the six types with AI speed tables.
        EXPECT_LE(static_cast<int>(car->type), static_cast<int>(CarModel::Vice)) << i;
        // The expected limit is derived from the type's display speed, so it tracks the table
        // checked in the next test: a display speed of 360 gives 360 / 7.2 = 50.
        const float limit = static_cast<float>(Car::TopDisplaySpeed(car->type)) / 7.2f;
        EXPECT_FLOAT_EQ(car->GetComponent<engine::Drivetrain>()->veloLimit, limit) << i;
        EXPECT_NE(car->GetComponent<vehicle::MobileCarController>(), nullptr);
        EXPECT_EQ(car->GetComponent<engine::CarDynamics>()->wheels().size(), 4u);
    }
}

TEST_F(SpawnTest, TopSpeedsFollowTheTypeTable) {
    struct Case {
        CarModel type;
        int display;
    };
    // Literal values rather than ones read from the catalogue, so an accidental change to a speed
    // shows up here. The test above would not notice it, since it computes its expectation from
    // TopDisplaySpeed() itself.
    const Case cases[] = {{CarModel::Bullet, 320},     {CarModel::Tsunami, 300},
                          {CarModel::Blaze, 380},      {CarModel::R18, 400},
                          {CarModel::Sunstorm, 340},   {CarModel::Vice, 360},
                          {CarModel::FordFiesta, 300}, {CarModel::AudiR10_2, 300}};
    for (const Case& c : cases) {
        EXPECT_EQ(Car::TopDisplaySpeed(c.type), c.display);
    }
}

TEST_F(SpawnTest, BodiesDifferInSizeAndEveryColliderLeadsToItsCar) {
    std::set<float> lengths;
    for (int i = 0; i < kModelCount; ++i) {
        Car* car = Spawn(i, ModelAt(i), 0, false, {i * 10.0f, 0, 0});
        // The set drops exact duplicates, so its size at the end is the number of different body
        // lengths among the models.
        lengths.insert(CarCatalogue::Get(ModelAt(i)).bodySize.z);
        const auto colliders = car->gameObject().GetComponentsInChildren<engine::Collider>();
        ASSERT_FALSE(colliders.empty());
        for (engine::Collider* collider : colliders) {
            // The link is looked up on the collider's own object, so a collider on a child part
            // needs its own CarCollider; one on the car's root would not satisfy this.
            auto* link = collider->GetComponent<vehicle::CarCollider>();
            ASSERT_NE(link, nullptr) << collider->gameObject().name();
            EXPECT_EQ(link->car, car);
            EXPECT_EQ(collider->gameObject().layer(), CarCatalogue::kCarLayer);
        }
    }
    // At least nine different lengths among the 17 models. Some models may share a length, but a
    // catalogue that gave them all one body would fail.
    EXPECT_GT(lengths.size(), 8u);
}

TEST_F(SpawnTest, OpponentsGetANamePlateShownAfterOneSecondThePlayerNone) {
    auto* camObject = engine::GameObject::Create("RaceCamera");
    // The camera is tagged and placed before the cars are spawned, so a main camera is there from
    // the plate's first frame.
    camObject->SetTag("MainCamera");
    camObject->transform().SetPosition({0, 5, -20});
    camObject->AddComponent<engine::Camera>();
    Spawn(0, CarModel::Vice, 0, true);
    Car* opponent = Spawn(1, CarModel::Blaze, 1, false, {10, 0, 0});
    auto plates = engine::GameObject::FindObjectsOfType<vehicle::CarNameDisplay>(true);
    // Two cars but one plate: together with the followed transform below, this shows that the
    // opponent has it and the player has none.
    ASSERT_EQ(plates.size(), 1u);
    vehicle::CarNameDisplay* plate = plates[0];
    EXPECT_EQ(plate->followedTransform, &opponent->transform());
    EXPECT_TRUE(plate->initialized);
    EXPECT_FALSE(plate->enabled());
    // The plate carries the driver's name, on an underlay fitted round it once shown.
    EXPECT_EQ(PlateText(*plate), "Driver1");
    // 1 s of game time is 40 frames at 60 frames a second and time scale 1.5.
    RunFrames(39);
    // Each frame advances game time by 1.5 / 60 = 0.025 s, so 39 frames make 0.975 s and 41 make
    // 1.025 s. Frame 40 itself is not checked, as rounding in the summed time could put it on
    // either side of the second.
    EXPECT_FALSE(plate->enabled());
    RunFrames(2);
    EXPECT_TRUE(plate->enabled());
    const engine::TextMesh::Layout text = plate->display->LayOut();
    // The underlay has to be larger than the text in both directions, yet less than twice its
    // height, so neither a missing fit nor an oversized one passes.
    EXPECT_GT(plate->underlay->localScale().x, text.max.x - text.min.x);
    EXPECT_GT(plate->underlay->localScale().y, text.max.y - text.min.y);
    EXPECT_LT(plate->underlay->localScale().y, 2.0f * (text.max.y - text.min.y));
    // One further frame lets the now enabled plate take up its place above the car before its
    // position is compared.
    RunFrames(1);
    EXPECT_TRUE(Near(plate->transform().position(),
                     opponent->transform().position() + glm::vec3(0, plate->yFollowOffset, 0),
                     1e-3f));
}

// Plates grow slower than the distance, so a far one is smaller on screen than a near one but
// never vanishes into a dot before it is hidden; the open Desert keeps them a little larger.
TEST_F(SpawnTest, NamePlatesShrinkOnScreenWithDistanceAndHideFarBehindOrOverTheHud) {
    struct Case {
        setup::TrackInfo::Track track;
        float distance;
        float scale;  // over the set-up scale
        bool shown;
    };
    // The scales fit max(1, (|distance| / 10)^p), with p = 0.8 on Monza and 0.9 on Desert. At 100
    // that is 10^0.8 = 6.3096 and 10^0.9 = 7.9433; at 4 the floor of 1 holds. As p is below 1, the
    // plate at 100 appears 6.3096 / 10, or about 63 %, as large as at 10. The cut-off lies
    // somewhere between 240 and 260. A hidden plate is still scaled, which is why those rows carry
    // a scale too.
    const Case cases[] = {
        {setup::TrackInfo::Track::Monza, 4.0f, 1.0f, true},
        {setup::TrackInfo::Track::Monza, 10.0f, 1.0f, true},
        {setup::TrackInfo::Track::Monza, 100.0f, 6.3096f, true},
        {setup::TrackInfo::Track::Monza, 240.0f, 12.7107f, true},
        {setup::TrackInfo::Track::Monza, 260.0f, 13.5512f, false},
        {setup::TrackInfo::Track::Monza, -20.0f, 1.7411f, false},  // behind the camera
        {setup::TrackInfo::Track::Desert, 100.0f, 7.9433f, true},
    };
    for (const Case& c : cases) {
        // Set before the plate exists because the expected growth differs by track.
        SetTrack(c.track);
        auto* camObject = engine::GameObject::Create("RaceCamera");
        camObject->SetTag("MainCamera");
        camObject->AddComponent<engine::Camera>();
        auto* followed = engine::GameObject::Create("Followed");
        followed->transform().SetPosition({0, 0, 10});
        vehicle::CarNameDisplay* plate = vehicle::CarNameDisplay::Create();
        plate->Init("x", &followed->transform());
        // Enabling by hand skips the one-second wait that a spawned opponent's plate goes through,
        // so a single frame is enough below.
        plate->Enable();
        // The camera sits at the plate's height and straight in front of or behind it along z,
        // which puts a visible plate in the middle of the screen. A distance of -20 puts the
        // camera at z = 30, past the followed object at z = 10.
        camObject->transform().SetPosition({0, plate->yFollowOffset, 10.0f - c.distance});
        RunFrames(1);
        // Measured against the plate's own initial scale, so the table holds whatever size the
        // plate is set up with.
        EXPECT_NEAR(plate->transform().localScale().x, plate->initialScale.x * c.scale, 1e-3f)
            << c.distance;
        EXPECT_EQ(plate->shown(), c.shown) << c.distance;
        EXPECT_EQ(plate->display->gameObject().activeSelf(), c.shown) << c.distance;
        // Zones are given in fractions of the screen as x, y, width and height. The first spans
        // 0.9 to 1.0 in y and misses the centred plate; the second spans 0.45 to 0.55 both ways
        // and covers it.
        if (c.shown) {
            // A zone of the screen over the plate's place takes it away; one beside it does not.
            vehicle::CarNameDisplay::keepOutZones = {{0.0f, 0.9f, 1.0f, 0.1f}};
            RunFrames(1);
            EXPECT_TRUE(plate->shown()) << c.distance;
            vehicle::CarNameDisplay::keepOutZones = {{0.45f, 0.45f, 0.1f, 0.1f}};
            RunFrames(1);
            EXPECT_FALSE(plate->shown()) << c.distance;
            // The list is static and would otherwise hide the centred plate in the following
            // cases.
            vehicle::CarNameDisplay::keepOutZones.clear();
        }
        // Removed at once so that the next case finds a single main camera. The plate goes before
        // the object whose transform it points to.
        engine::DestroyImmediate(camObject);
        engine::DestroyImmediate(&plate->gameObject());
        engine::DestroyImmediate(followed);
    }
}

TEST_F(SpawnTest, CanyonReflectionOnEveryBodyButTheMustangs) {
    for (const auto track : {setup::TrackInfo::Track::Canyon, setup::TrackInfo::Track::Monza}) {
        SetTrack(track);
        // Dropping the pointer makes the next Spawn() create a new manager, which then starts with
        // the track just set. Without this the second pass would reuse the manager made for
        // Canyon.
        manager = nullptr;
        for (int i = 0; i < kModelCount; ++i) {
            Car* car = Spawn(i, ModelAt(i), 0, false, {i * 10.0f, 0, 0});
            engine::Material* body = PartMaterial(*car, "Body");
            ASSERT_NE(body, nullptr);
            const bool reflects =
                track == setup::TrackInfo::Track::Canyon && ModelAt(i) != CarModel::FordMustangGT;
            // Comparing two booleans checks both directions: a cubemap must be there when expected
            // and absent otherwise, as on Monza or on the Mustang.
            EXPECT_EQ(body->GetTexture("_Cube") != nullptr, reflects) << i;
            if (reflects) {
                EXPECT_EQ(body->GetTexture("_Cube"), manager->canyonCubemap);
            }
        }
    }
}

TEST_F(SpawnTest, PartsAreDressedByTheirNames) {
    // Models up to the Vice have every non-shadow part skinned; later ones only "Body" parts.
    for (const CarModel model :
         {CarModel::Vice, CarModel::FordFiesta, CarModel::Bullet, CarModel::DodgeViper}) {
        Car* car = Spawn(1, model, 2);
        const auto& skin = Manager().GetResourcePackForModel(model).skins[2];
        // Relies on the order of the enum: values up to and including Vice count as fully skinned
        // models.
        const bool wholeCar = static_cast<int>(model) <= static_cast<int>(CarModel::Vice);
        engine::Material* body = PartMaterial(*car, "Body");
        // The same pointer, not just an equal look: parts with "Body" in their name share one
        // material within a car.
        EXPECT_EQ(PartMaterial(*car, "BodyCabin"), body);
        EXPECT_EQ(body->mainTexture(), skin);
        // "Body" and "Shadow" together: the shadow test wins, the part keeps its own.
        engine::Material* shadow = PartMaterial(*car, "BodyShadow");
        EXPECT_NE(shadow, body);
        EXPECT_EQ(shadow->name(), "BodyShadow");
        for (const char* part : {"Trim", "TyreFL", "TyreRR"}) {
            engine::Material* m = PartMaterial(*car, part);
            ASSERT_NE(m, nullptr) << part;
            EXPECT_NE(m, body);
            // For models up to Vice the trim and tyres must carry the skin, and for later ones
            // they must not. The same pattern applies to the material name below, so one loop
            // covers both groups.
            EXPECT_EQ(m->mainTexture() == skin, wholeCar) << part << static_cast<int>(model);
            EXPECT_EQ(m->name() == "CarWheel", wholeCar) << part;
        }
    }
}

TEST_F(SpawnTest, EachCarShowsItsOwnSkin) {
    // Two of a kind with different skins, BMWs included, keep their own paint; the Porsche's
    // single livery is one shared material.
    for (const CarModel model : {CarModel::Blaze, CarModel::BMW328iE36, CarModel::AudiR10_1}) {
        Car* a = Spawn(1, model, 0);
        Car* b = Spawn(2, model, 3, false, {10, 0, 0});
        const auto& skins = Manager().GetResourcePackForModel(model).skins;
        ASSERT_GE(skins.size(), 4u);
        // Guards the checks below: if both entries were the same texture, two cars with mixed-up
        // paint would still pass.
        EXPECT_NE(skins[0], skins[3]);
        EXPECT_EQ(PartMaterial(*a, "Body")->mainTexture(), skins[0]);
        EXPECT_EQ(PartMaterial(*b, "Body")->mainTexture(), skins[3]);
        // Separate materials matter as well as separate textures, since repainting a shared one
        // would change both cars.
        EXPECT_NE(PartMaterial(*a, "Body"), PartMaterial(*b, "Body"));
    }
    Car* p1 = Spawn(1, CarModel::Porsche911GT3, 0);
    Car* p2 = Spawn(2, CarModel::Porsche911GT3, 2, false, {10, 0, 0});
    // Skins 0 and 2 are requested, yet both cars must end up with the manager's one material, so
    // changing it affects every Porsche that uses it.
    EXPECT_EQ(PartMaterial(*p1, "Body"), Manager().porscheBaseBody.get());
    EXPECT_EQ(PartMaterial(*p2, "Body"), Manager().porscheBaseBody.get());
}

TEST_F(SpawnTest, EveryModelHasFourDistinctSkins) {
    for (int i = 0; i < kModelCount; ++i) {
        const auto& skins = Manager().GetResourcePackForModel(ModelAt(i)).skins;
        // Spawning with skins 0 to 3 in the other tests depends on this minimum.
        ASSERT_GE(skins.size(), 4u) << i;
        std::set<engine::Texture*> distinct;
        for (const auto& s : skins) {
            // Textures are told apart by address, so this catches one texture listed twice but not
            // two textures with the same picture.
            distinct.insert(s.get());
            EXPECT_GT(s->width(), 0);
        }
        EXPECT_EQ(distinct.size(), skins.size());
    }
}

TEST_F(SpawnTest, OutOfRangeModelsSpawnTheBullet) {
    // Addresses are compared to show that the fallback is the Bullet's own pack and not a copy. 17
    // and -1 are the values just outside the valid range at either end.
    EXPECT_EQ(&Manager().GetResourcePackForModel(static_cast<CarModel>(17)), &Manager().bullet);
    EXPECT_EQ(&Manager().GetResourcePackForModel(static_cast<CarModel>(-1)), &Manager().bullet);
    Car* car = Spawn(1, static_cast<CarModel>(42));
    ASSERT_NE(car, nullptr);
    EXPECT_EQ(car->gameObject().name(), "CarBullet");
    EXPECT_EQ(&CarCatalogue::Get(static_cast<CarModel>(99)), &CarCatalogue::Get(CarModel::Bullet));
}

TEST_F(SpawnTest, SkidMarksOnlyOnDecentHardware) {
    Car* decent = Spawn(1, CarModel::Vice);
    EXPECT_TRUE(decent->GetComponent<engine::CarDynamics>()->skidmarks);
    // The model is changed between the two spawns, so only the second car is built as on the old
    // device. The setting is process-wide and is put back by the reset that runs before each test.
    engine::DeviceInfo::SetDeviceModel("iPhone3,1");
    Car* old = Spawn(2, CarModel::Vice, 0, false, {10, 0, 0});
    EXPECT_FALSE(old->GetComponent<engine::CarDynamics>()->skidmarks);
}

TEST_F(SpawnTest, ThePlayerDrivesItselfOpponentsGetAnAIDriver) {
    Car* player = Spawn(0, CarModel::Vice, 0, true);
    Car* opponent = Spawn(1, CarModel::Vice, 1, false, {10, 0, 0});
    auto* playerControl = player->GetComponent<vehicle::MobileCarController>();
    auto* opponentControl = opponent->GetComponent<vehicle::MobileCarController>();
    EXPECT_FALSE(playerControl->aiControlled);
    EXPECT_FALSE(playerControl->aiDriver);
    EXPECT_EQ(player->GetComponent<opponents::AICar>(), nullptr);
    EXPECT_NE(player->GetComponent<vehicle::SteeringHelper>(), nullptr);
    EXPECT_TRUE(opponentControl->aiControlled);
    // The control must refer to the very AICar found on the car. That component is added by the
    // fixture's addDriver hook, which also supplies the speed limits selector.
    EXPECT_EQ(opponentControl->aiDriver.get(), opponent->GetComponent<opponents::AICar>());
    EXPECT_NE(opponent->GetComponent<opponents::AISpeedLimitsSelector>(), nullptr);
    EXPECT_EQ(opponent->GetComponent<vehicle::SteeringHelper>(), nullptr);
}

TEST_F(SpawnTest, EveryModelHasASeeThroughGhostThatTouchesNothing) {
    for (int i = 0; i < kModelCount; ++i) {
        const vehicle::CarModelData& data = CarCatalogue::Get(ModelAt(i));
        const engine::TemplatePtr ghostTemplate =
            engine::Resources::LoadTemplate(CarCatalogue::GhostAssetPath(data));
        ASSERT_NE(ghostTemplate, nullptr) << data.assetName;
        engine::GameObject* ghost = ghostTemplate->Instantiate();
        // Nothing a race or the physics would see: no identity, driver, body or collider.
        EXPECT_EQ(ghost->GetComponentInChildren<Car>(true), nullptr);
        EXPECT_EQ(ghost->GetComponentInChildren<engine::CarController>(true), nullptr);
        EXPECT_EQ(ghost->GetComponentInChildren<engine::Rigidbody>(true), nullptr);
        EXPECT_EQ(ghost->GetComponentInChildren<engine::Collider>(true), nullptr);
        const auto renderers = ghost->GetComponentsInChildren<engine::MeshRenderer>(true);
        ASSERT_GE(renderers.size(), 7u) << data.assetName;  // body, cabin, trim, four tyres
        for (engine::MeshRenderer* renderer : renderers) {
            EXPECT_EQ(renderer->gameObject().layer(), CarCatalogue::kGhostLayer);
            EXPECT_TRUE(renderer->sharedMaterial()->transparent()) << renderer->name();
            // Transparency and alpha are both checked, because an alpha below 1 shows nothing
            // through on a material that is drawn opaque.
            EXPECT_FLOAT_EQ(renderer->sharedMaterial()->color().a, CarCatalogue::kGhostAlpha);
        }
        for (const char* wheel : {"WheelFL", "WheelFR", "WheelRL", "WheelRR"}) {
            EXPECT_NE(ghost->transform().Find(wheel), nullptr) << wheel;
        }
        engine::DestroyImmediate(ghost);
    }
}

TEST_F(SpawnTest, ManagerIsCreatedUnderItsParentAndFillsTheDefaultShader) {
    auto* parent = engine::GameObject::Create("GameController");
    // The offset parent makes the check on the local position meaningful: a manager left at the
    // world origin would have a local position of (-3, -4, -5) here, not zero.
    parent->transform().SetPosition({3, 4, 5});
    // Calls Create() directly, as the fixture's Manager() passes no parent.
    auto* created = vehicle::CarResourceManager::Create(&parent->transform());
    ASSERT_NE(created, nullptr);
    EXPECT_EQ(created->transform().parent(), &parent->transform());
    EXPECT_TRUE(Near(created->transform().localPosition(), glm::vec3(0.0f)));
    EXPECT_NE(created->defaultCarShader, nullptr);
}

}  // namespace
