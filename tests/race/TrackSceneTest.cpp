/*
 * Builds small physics scenes and checks how the track controller and its checkpoint volumes react
 * in them. Tracks come from an object template, because the tests look at what instantiating one
 * does to the grid and to bodies under the track. Race, mode and training count live in globals
 * that are filled in first. The checkpoint tests drop bodies through a trigger box and record what
 * PassedEvent reports.
 */
#include <memory>
#include <utility>
#include <vector>

#include "career/PlayerData.h"
#include "engine/core/GameObject.h"
#include "engine/core/ObjectTemplate.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "foundation/EventExtensions.h"
#include "race/GameModeController.h"
#include "race/TrackCheckpoint.h"
#include "race/TrackController.h"
#include "setup/GameMode.h"
#include "setup/Global.h"
#include "support/EngineTest.h"
#include "vehicle/Car.h"
#include "vehicle/CarCollider.h"

namespace race {
namespace {

using engine::GameObject;

class TrackSceneTest : public EngineTest {
protected:
    // The race has no cars; the grid cases need the track alone. The reversed flag lands in the
    // track info, while the table below leaves it false and sets the controller's own isReverse
    // instead.
    void SetRace(setup::TrackInfo::Track track, bool reversed = false) {
        setup::RaceData race(std::vector<setup::CarInfo>{});
        race.trackInfo = setup::TrackInfo(track, reversed);
        setup::Global::raceData = race;
    }

    // A car body that falls from `start`; with an id it carries a car collider.
    GameObject* FallingBody(glm::vec3 start, int carId) {
        auto* body = GameObject::Create("Body");
        body->transform().SetPosition(start);
        body->AddComponent<engine::Rigidbody>();
        body->AddComponent<engine::BoxCollider>()->SetSize({0.5f, 0.5f, 0.5f});
        // Zero is a valid id, so a negative one has to stand for a body without Car and
        // CarCollider.
        if (carId >= 0) {
            auto* car = body->AddComponent<vehicle::Car>();
            car->id = carId;
            body->AddComponent<vehicle::CarCollider>()->car = car;
        }
        return body;
    }
};

// Grid slot i of the template starts at local (100 + i, 0, 0).
TEST_F(TrackSceneTest, CreationMovesTheGridForModeAndTrack) {
    struct Case {
        const char* name;
        setup::TrackInfo::Track track;
        bool templateReversed;
        bool tutorial;
        setup::GameMode mode;
        glm::vec3 pole;
        glm::vec3 slot1;
    };
    // The template's own places: a case that expects them says that the slot was left alone. Of
    // the two slots compared, Monza and Canyon move the pole, Country in Overtake moves both, and
    // the Monza tutorial and King of the Hill move neither.
    const glm::vec3 pole{100, 0, 0};
    const glm::vec3 slot1{101, 0, 0};
    const glm::vec3 monza{0.0f, 1.0f, 15.98174f};
    const glm::vec3 monzaReversed{33.4931f, 1.0f, 16.10084f};
    const glm::vec3 overtake0{-98.07306f, 0.7916461f, -115.2094f};
    const glm::vec3 overtake1{-90.16655f, 0.6985639f, -111.447f};
    const Case cases[] = {
        {"Monza", setup::TrackInfo::Track::Monza, false, false, setup::GameMode::None, monza,
         slot1},
        {"Monza reversed", setup::TrackInfo::Track::Monza, true, false, setup::GameMode::None,
         monzaReversed, slot1},
        {"Monza tutorial", setup::TrackInfo::Track::Monza, false, true, setup::GameMode::None, pole,
         slot1},
        {"Monza King of the Hill", setup::TrackInfo::Track::Monza, false, false,
         setup::GameMode::KingOfTheHill, pole, slot1},
        {"Canyon",
         setup::TrackInfo::Track::Canyon,
         false,
         false,
         setup::GameMode::BestTime,
         {39.32205f, 93.59132f, 129.0846f},
         slot1},
        {"Country", setup::TrackInfo::Track::Country, false, false, setup::GameMode::None, pole,
         slot1},
        {"Country Overtake", setup::TrackInfo::Track::Country, false, false,
         setup::GameMode::Overtake, overtake0, overtake1},
    };
    for (const Case& c : cases) {
        // All three globals are written before Instantiate, as the grid places depend on them.
        // Every case writes them all, so a tutorial count of 1 does not carry over into the next
        // case.
        SetRace(c.track);
        setup::Global::gameMode = c.mode;
        career::PlayerData::trainingRaces = c.tutorial ? 1 : 0;
        const auto trackTemplate =
            std::make_shared<engine::ObjectTemplate>("Track", [&c](GameObject& root) {
                auto* track = root.AddComponent<TrackController>();
                track->isReverse = c.templateReversed;
                auto* grid = GameObject::Create("StartPositions", &root.transform());
                for (int i = 0; i < 4; ++i) {
                    auto* slot = GameObject::Create("Slot", &grid->transform());
                    slot->transform().SetLocalPosition({100.0f + static_cast<float>(i), 0, 0});
                    track->startLocations.push_back(&slot->transform());
                }
            });
        GameObject* root = trackTemplate->Instantiate();
        const auto* track = root->GetComponent<TrackController>();
        EXPECT_TRUE(Near(track->startLocations[0]->localPosition(), c.pole)) << c.name;
        EXPECT_TRUE(Near(track->startLocations[1]->localPosition(), c.slot1)) << c.name;
        engine::DestroyImmediate(root);
    }
}

TEST_F(TrackSceneTest, BodiesUnderTheTrackSleepFromTheStart) {
    const auto trackTemplate =
        std::make_shared<engine::ObjectTemplate>("Track", [](GameObject& root) {
            root.AddComponent<TrackController>();
            auto* crate = GameObject::Create("Crate", &root.transform());
            crate->transform().SetPosition({0, 5, 0});
            crate->AddComponent<engine::Rigidbody>();
            crate->AddComponent<engine::BoxCollider>();
        });
    GameObject* root = trackTemplate->Instantiate();
    // This body is outside the track's hierarchy and has to stay awake, which shows that the crate
    // sleeps because of its parent and not because physics stands still.
    GameObject* loose = FallingBody({10, 5, 0}, -1);
    RunFrames(3);
    auto* crate = root->transform().Find("Crate")->gameObject().GetComponent<engine::Rigidbody>();
    EXPECT_TRUE(crate->IsSleeping());
    // Being asleep at the end is not enough: a crate that fell for even a few frames first would
    // miss its starting height by more than this tolerance.
    EXPECT_NEAR(crate->transform().position().y, 5.0f, 1e-4f);
    EXPECT_FALSE(loose->GetComponent<engine::Rigidbody>()->IsSleeping());
}

TEST_F(TrackSceneTest, CarEnteringACheckpointVolumeRaisesItsPass) {
    setup::Global::gameMode = setup::GameMode::Overtake;
    GameObject::Create("Mode")->AddComponent<GameModeController>()->Init();
    auto* gate = GameObject::Create("Checkpoint");
    auto* box = gate->AddComponent<engine::BoxCollider>();
    // Reaches three metres to either side along x, which covers the drops at -2, 0 and 2.
    box->SetSize({6, 1, 6});
    box->SetTrigger(true);
    gate->AddComponent<TrackCheckpoint>()->num = 5;  // not activated: passes count anyway

    std::vector<std::pair<int, int>> passes;
    TrackCheckpoint::PassedEvent.Add(
        [&passes](int car, int checkpoint) { passes.emplace_back(car, checkpoint); });
    FallingBody({-2, 2, 0}, 2);
    FallingBody({0, 2, 0}, -1);  // no car collider
    // The second car is dropped after the first has passed, which fixes the order of the list. The
    // 200 frames that follow also give a repeated pass, or one by the body without a car, time to
    // show up as an extra entry.
    RunUntil([&] { return !passes.empty(); }, 200);
    FallingBody({2, 2, 0}, 0);
    RunFrames(200);
    EXPECT_EQ(passes, (std::vector<std::pair<int, int>>{{2, 5}, {0, 5}}));
}

// A car's collision object carries more than one collider: the car still passes once, and
// again when it comes back after leaving.
TEST_F(TrackSceneTest, ACarWithSeveralCollidersPassesOnce) {
    auto* gate = GameObject::Create("Checkpoint");
    auto* box = gate->AddComponent<engine::BoxCollider>();
    box->SetSize({6, 1, 6});
    box->SetTrigger(true);
    gate->AddComponent<TrackCheckpoint>()->num = 3;
    int passes = 0;
    TrackCheckpoint::PassedEvent.Add([&passes](int, int) { ++passes; });

    GameObject* body = FallingBody({0, 2, 0}, 1);
    // With this second collider one car enters the volume twice over; counting colliders would
    // give 2 passes.
    body->AddComponent<engine::SphereCollider>()->SetRadius(0.3f);
    RunFrames(120);
    EXPECT_EQ(passes, 1);
    body->transform().SetPosition({0, 20, 0});
    // Without this the body would go on at the speed it had gathered in the first fall, instead of
    // falling from rest.
    body->GetComponent<engine::Rigidbody>()->SetVelocity({0, 0, 0});
    RunFrames(300);
    EXPECT_EQ(passes, 2);
}

}  // namespace
}  // namespace race
