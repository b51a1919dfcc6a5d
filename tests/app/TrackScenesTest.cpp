// Each track scene as the builder lays it out, before any race runs on it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/GameScenes.h"
#include "app/IntroCameraRig.h"
#include "app/RaceHud.h"
#include "app/RaceLayers.h"
#include "app/TrackAssets.h"
#include "app/TrackSceneBuilder.h"
#include "app/TrackTemplates.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "engine/render/Camera.h"
#include "engine/render/TextMesh.h"
#include "engine/vehiclephysics/CarCameraController.h"
#include "foundation/BoolButton.h"
#include "hud/UIControl.h"
#include "race/FinishLineController.h"
#include "race/GameController.h"
#include "race/GameModeController.h"
#include "race/TrackCheckpoint.h"
#include "race/TrackController.h"
#include "setup/Global.h"
#include "support/EngineTest.h"
#include "vehicle/MainCam.h"
#include "vehicle/MobileControllerButtons.h"

namespace app {
namespace {

using Track = setup::TrackInfo::Track;
using Variant = TrackTemplates::Variant;

// Loads each track scene and compares what the builder made with the track data it was made from.
// The parameterised fixture keeps that data in `asset` and loads without describing a race; its
// tests instantiate the track templates or read the scene's objects and the race controller's
// static instance. The second fixture writes the global race data first and then loads, for checks
// that depend on a chosen track or direction: the HUD, the finish line and the intro cameras. The
// last test looks only at the order in which scenes are registered.
class TrackScenesTest : public EngineTest, public testing::WithParamInterface<Track> {
protected:
    void SetUp() override {
        // Fetched first, so a track without data stops here with its own message and not as a
        // failed scene load.
        asset = TrackAssets::Get(GetParam());
        ASSERT_NE(asset, nullptr) << "no track data";
        GameScenes::RegisterAll(engine);
        // No race description yet: the scene is looked at as built, without cars.
        ASSERT_TRUE(engine::SceneManager::LoadScene(setup::TrackInfo::LevelName(GetParam())));
    }

    // Index distance from `from` to `to` the way the cars go along the buoys.
    int BuoysAhead(int from, int to, bool indexAgainstDriving) const {
        // The list is treated as a closed loop, so the count must not be zero: the remainder below
        // divides by it.
        const int n = static_cast<int>(asset->buoys.size());
        const int d = indexAgainstDriving ? from - to : to - from;
        // In C++ the remainder keeps the sign of the dividend, so n is added and the remainder
        // taken again to land in 0 to n - 1. With 100 buoys, going from 90 to 5 along the index
        // gives -85 and then 15; against the index it gives 85.
        return ((d % n) + n) % n;
    }

    // A plain scan over straight-line distances in all three axes. On a tie the lower index stays,
    // because only a strictly shorter distance replaces it. An empty list gives 0, which is then
    // not a valid index, so callers need at least one buoy.
    int NearestBuoy(glm::vec3 p) const {
        int best = 0;
        for (size_t i = 1; i < asset->buoys.size(); ++i) {
            if (glm::length(asset->buoys[i].position - p) <
                glm::length(asset->buoys[best].position - p)) {
                best = static_cast<int>(i);
            }
        }
        return best;
    }

    // Set in SetUp before the scene is loaded, and held here so the data stays alive for the whole
    // test.
    std::shared_ptr<const race::TrackAsset> asset;
};

TEST_P(TrackScenesTest, RoadLiesUnderEveryGridSlotOfEveryVariant) {
    // No frame has run since the scene was loaded, so the placed transforms are handed to the
    // physics world explicitly before rays are cast at them.
    engine::Physics::SyncTransforms();
    for (Variant variant : {Variant::Normal, Variant::Reverse, Variant::Tutorial}) {
        engine::TemplatePtr tmpl =
            engine::Resources::LoadTemplate(TrackTemplates::Path(GetParam(), variant));
        ASSERT_NE(tmpl, nullptr);
        // Each variant is instantiated into the loaded scene and stays there while the next one is
        // checked.
        auto* controller = tmpl->Instantiate()->GetComponent<race::TrackController>();
        ASSERT_NE(controller, nullptr);
        // At least four slots are required in every variant, the tutorial included; the loop then
        // checks however many there are.
        ASSERT_GE(controller->startLocations.size(), 4u);
        for (size_t i = 0; i < controller->startLocations.size(); ++i) {
            const glm::vec3 slot = controller->startLocations[i]->position();
            engine::RaycastHit hit;
            // The ray starts 3 above the slot and runs 10 down, so it finds road from 3 above to 7
            // below. The mask admits the road layer alone, so a wall or other object over the slot
            // cannot be hit in its place. For a slot at height 2 the ray covers 5 down to -5, and
            // the height check afterwards accepts a hit between 0.5 and 3.5.
            ASSERT_TRUE(engine::Physics::Raycast(slot + glm::vec3(0, 3, 0), glm::vec3(0, -1, 0),
                                                 hit, 10.0f, RaceLayers::Bit(RaceLayers::kRoad)))
                << "no road under slot " << i << " of " << tmpl->name();
            EXPECT_EQ(hit.collider->gameObject().layer(), RaceLayers::kRoad);
            // A car put on the slot sits on the road, not in it or far above it.
            EXPECT_NEAR(hit.point.y, slot.y, 1.5f) << "slot " << i;
        }
    }
}

TEST_P(TrackScenesTest, CheckpointsFollowTheDrivingOrderFromTheStartLine) {
    for (Variant variant : {Variant::Normal, Variant::Reverse}) {
        // Both directions share one list of buoys but have their own checkpoints, so the expected
        // values are taken per direction.
        const race::TrackDirection& direction = asset->Direction(variant == Variant::Reverse);
        auto* controller =
            engine::Resources::LoadTemplate(TrackTemplates::Path(GetParam(), variant))
                ->Instantiate()
                ->GetComponent<race::TrackController>();
        ASSERT_EQ(controller->checkpoints.size(), direction.checkpoints.size());
        // Compared with the data's own flag and not with the variant: what matters is whether the
        // buoy index falls as the cars drive, and the distance calculation below relies on the
        // same flag.
        EXPECT_EQ(controller->isReverse, direction.indexAgainstDriving);
        EXPECT_EQ(controller->buoys.size(), asset->buoys.size());
        if (controller->checkpoints.empty()) {
            continue;  // the Desert's course is made of its gates
        }
        // Checkpoint 0 marks the start, and all progress is counted in buoys from the one nearest
        // to it, so the list may wrap past its end anywhere on the lap.
        const int start = NearestBuoy(controller->checkpoints[0]->transform().position());
        // Progress has to grow strictly. With 100 buoys, a start at 95 and checkpoints near 98, 4
        // and 40, the distances are 3, 9 and 45. Two checkpoints nearest to the same buoy, or a
        // first one nearest to the start's buoy, would fail.
        int previous = 0;
        for (size_t i = 1; i < controller->checkpoints.size(); ++i) {
            race::TrackCheckpoint* checkpoint = controller->checkpoints[i].get();
            // The number in the name is the index in the list, so checkpoint 1 is the first one
            // after the start.
            EXPECT_EQ(checkpoint->name(), "Checkpoint" + std::to_string(i));
            const int ahead = BuoysAhead(start, NearestBuoy(checkpoint->transform().position()),
                                         direction.indexAgainstDriving);
            EXPECT_GT(ahead, previous) << "checkpoint " << i << " is not past " << i - 1;
            previous = ahead;
        }
    }
}

TEST_P(TrackScenesTest, WaypointsAndBuoysAreOneObjectEachInIndexOrder) {
    engine::GameObject* points = engine::GameObject::FindWithTag("TrackPoints");
    ASSERT_NE(points, nullptr);
    // The root is the first waypoint; the rest are its children.
    EXPECT_EQ(1 + points->transform().childCount(), static_cast<int>(asset->waypoints.size()));
    // Positions are compared with a small tolerance, since they pass through transforms on the way
    // from the data to the scene.
    EXPECT_TRUE(Near(points->transform().position(), asset->waypoints[0].position, 1e-3f));
    for (int i = 0; i < points->transform().childCount(); ++i) {
        // Child i holds waypoint i + 1 because waypoint 0 is the root itself. The check is fatal
        // so that a shifted list reports its first wrong waypoint and not all of them.
        ASSERT_TRUE(Near(points->transform().GetChild(i)->position(),
                         asset->waypoints[static_cast<size_t>(i) + 1].position, 1e-3f))
            << "waypoint " << i + 1;
    }
    engine::GameObject* buoys = engine::GameObject::Find("Buoys");
    ASSERT_NE(buoys, nullptr);
    ASSERT_EQ(buoys->transform().childCount(), static_cast<int>(asset->buoys.size()));
    // With the counts already equal, the last child standing at the last buoy shows that the list
    // ends where the data ends.
    EXPECT_TRUE(Near(buoys->transform().GetChild(buoys->transform().childCount() - 1)->position(),
                     asset->buoys.back().position, 1e-3f));
}

TEST_P(TrackScenesTest, RaceControllerHasEverySettingTheRaceNeeds) {
    // The instance is set by loading the scene; no frame has run yet, so everything checked here
    // must be wired up by the builder and not by the race starting.
    race::GameController* control = race::GameController::instance;
    ASSERT_NE(control, nullptr);
    EXPECT_NE(control->track, nullptr);
    EXPECT_NE(control->timer, nullptr);
    EXPECT_NE(control->camControl, nullptr);
    EXPECT_NE(control->auxCam, nullptr);
    EXPECT_NE(control->ui, nullptr);
    EXPECT_NE(control->normalTrackTemplate, nullptr);
    EXPECT_NE(control->reverseTrackTemplate, nullptr);
    EXPECT_NE(control->tutorialTrackTemplate, nullptr);
    ASSERT_NE(control->gameModeTemplate, nullptr);
    ASSERT_NE(control->wallMaterial, nullptr);

    // Every wall, whatever it is made of, carries the one wall surface.
    int walls = 0;
    // Goes over every mesh collider found in the scene and checks both ways: a wall must have the
    // wall material, and anything on another layer must not, so the material alone is enough to
    // tell a wall.
    for (auto* collider : engine::GameObject::FindObjectsOfType<engine::MeshCollider>()) {
        if (collider->gameObject().layer() == RaceLayers::kWall) {
            ++walls;
            EXPECT_EQ(collider->sharedMaterial(), control->wallMaterial);
        } else {
            EXPECT_NE(collider->sharedMaterial(), control->wallMaterial);
        }
    }
    // Without this the loop would also pass in a scene that has no walls.
    EXPECT_GT(walls, 0);
    // The scene's own controller is the one the race controller starts from.
    if (GetParam() == Track::Desert) {
        // Gate names count from one while the list counts from zero, so index 20 holds Gate21. The
        // checkpoints of the other courses differ in this: there the name carries the index
        // itself.
        EXPECT_GE(control->track->checkpoints.size(), 21u);
        EXPECT_EQ(control->track->checkpoints[20]->name(), "Gate21");
    }
}

TEST_P(TrackScenesTest, TheDefaultAndEveryModeTemplateGiveAGameModeController) {
    // The list starts with the scene's default template; the ten named ones follow, which gives
    // the eleven expected below.
    std::vector<engine::TemplatePtr> templates = {race::GameController::instance->gameModeTemplate};
    for (const char* path :
         {"GameModes/CountryDuel", "GameModes/MonzaEndurance", "GameModes/HighwayDomination",
          "GameModes/BestSpeed", "GameModes/CountrySurvival", "GameModes/MonzaFindings",
          "GameModes/CanyonBestTime", "GameModes/HighwayOvertake", "GameModes/MonzaKingOfTheHill",
          "GameModes/CountryLapRace3x"}) {
        templates.push_back(engine::Resources::LoadTemplate(path));
        // Not fatal, so every path that fails to load is reported in one run; the loop below steps
        // over the null entries.
        EXPECT_NE(templates.back(), nullptr) << path;
    }
    ASSERT_EQ(templates.size(), 11u);
    for (const engine::TemplatePtr& tmpl : templates) {
        if (tmpl) {
            // The controller may sit on a child of the template's root, so the whole instance is
            // searched.
            EXPECT_NE(tmpl->Instantiate()->GetComponentInChildren<race::GameModeController>(true),
                      nullptr)
                << tmpl->name();
        }
    }
}

TEST_P(TrackScenesTest, TheSceneRunsOnItsOwnWithTheDebugRace) {
    // The fixture described no race, so the race data found after these frames was filled in by
    // the scene itself, and it has to name the track that was loaded.
    RunFrames(30);
    ASSERT_TRUE(setup::Global::raceData.has_value());
    EXPECT_EQ(setup::Global::raceData->trackInfo->track, GetParam());
    ASSERT_NE(race::TrackController::instance, nullptr);
    // The scene must still be the active one: starting without race data may not lead away to
    // another scene.
    EXPECT_EQ(engine::SceneManager::GetActiveScene().name(),
              setup::TrackInfo::LevelName(GetParam()));
}

INSTANTIATE_TEST_SUITE_P(Tracks, TrackScenesTest,
                         testing::Values(Track::Monza, Track::Canyon, Track::Country, Track::Desert,
                                         Track::Test),
                         [](const testing::TestParamInfo<Track>& info) {
                             return std::string(setup::TrackInfo::TrackName(info.param));
                         });

class GameScenesTest : public EngineTest {
protected:
    // The race data has to be in place before the load, because the scene is laid out for the
    // direction it names. Each call registers and loads again, so a test may call this more than
    // once to compare directions.
    void Load(Track track, bool reversed = false) {
        setup::Global::raceData = setup::RaceData(setup::TrackInfo(track, reversed));
        GameScenes::RegisterAll(engine);
        ASSERT_TRUE(engine::SceneManager::LoadScene(setup::TrackInfo::LevelName(track)));
    }
};

TEST_F(GameScenesTest, TheHudIsSeenOnlyByItsOwnCameraAndCarriesTheDrivingControls) {
    Load(Track::Test);
    // The race controller holds the HUD through a more general type, so the cast is needed to
    // reach the labels; it gives null if some other kind of HUD was attached.
    const auto* ui = dynamic_cast<const hud::UIControl*>(race::GameController::instance->ui.get());
    ASSERT_NE(ui, nullptr);
    for (const engine::TextMesh* label : {ui->lapDisplay.get(), ui->bestLapDisplay.get(),
                                          ui->timeDisplay.get(), ui->placeDisplay.get()}) {
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->gameObject().layer(), RaceLayers::kHud) << label->name();
    }
    // These have to exist from the start but stay hidden until the race calls for them. Visibility
    // is read through the hierarchy, so a panel under a switched-off parent counts as hidden even
    // if its own switch is on.
    for (const engine::Ref<engine::GameObject>& panel :
         {ui->firstPassed_duel, ui->metersStat_Endurance, ui->playerFirst_Domination,
          ui->oponentFirst_Domination, ui->passSpeed_BestSpeed, ui->eliminatedPlayer_Survival,
          ui->collected_Findings, ui->points_Koth, ui->raceFinished, ui->raceFinishedText,
          ui->exitOverlay, ui->ingameHelp, ui->tutorialLabels}) {
        ASSERT_NE(panel, nullptr);
        EXPECT_FALSE(panel->activeInHierarchy()) << panel->name() << " shows before the race";
    }
    EXPECT_EQ(ui->playerName_Koth.size(), 4u);
    // For these four only their presence is checked, not whether they show.
    EXPECT_NE(ui->countdown, nullptr);
    EXPECT_NE(ui->speedDisplay, nullptr);
    EXPECT_NE(ui->raceFinishedOverlay, nullptr);
    EXPECT_NE(ui->wrongWayDisplay, nullptr);

    engine::GameObject* hudCamera = engine::GameObject::Find(RaceHud::kCameraName);
    ASSERT_NE(hudCamera, nullptr);
    const auto* camera = hudCamera->GetComponent<engine::Camera>();
    EXPECT_TRUE(camera->orthographic);
    // The two masks belong together: this camera draws the HUD layer and nothing else, and the
    // main camera leaves that layer out. If both drew it, the HUD would also appear as objects in
    // the world.
    EXPECT_EQ(camera->cullingMask, RaceLayers::Bit(RaceLayers::kHud));
    const engine::Camera* main = engine::Camera::main();
    ASSERT_NE(main, nullptr);
    EXPECT_FALSE(main->RendersLayer(RaceLayers::kHud));
    EXPECT_NE(main->GetComponent<engine::CarCameraController>(), nullptr);

    const auto* controls = vehicle::MobileControllerButtons::instance;
    ASSERT_NE(controls, nullptr);
    // The buttons are on the HUD layer as well; on any other layer the HUD camera would not draw
    // them.
    for (const auto* button :
         {controls->throttleButton, controls->brakeButton, controls->handbrakeButton,
          controls->gearUpButton, controls->gearDownButton}) {
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->gameObject().layer(), RaceLayers::kHud);
    }
    EXPECT_NE(controls->steeringSlider, nullptr);
}

TEST_F(GameScenesTest, TheFinishLineLiesWhereTheRaceDirectionFinishes) {
    // Both directions run in one test, so the second load has to replace the first scene; a finish
    // line left over from it would be found at the wrong place.
    for (bool reversed : {false, true}) {
        Load(Track::Monza, reversed);
        engine::GameObject* line = engine::GameObject::Find(TrackSceneBuilder::kFinishLineName);
        ASSERT_NE(line, nullptr);
        const race::TrackDirection& direction = TrackAssets::Get(Track::Monza)->Direction(reversed);
        // The finish line is dereferenced without a check, so Monza's data must hold one for each
        // direction.
        EXPECT_TRUE(Near(line->transform().position(), direction.finishLine->position, 1e-3f))
            << (reversed ? "reversed" : "normal");
        EXPECT_NE(line->GetComponent<race::FinishLineController>(), nullptr);
    }
}

TEST_F(GameScenesTest, IntroCamerasWaitSwitchedOffAndSweepTheirRig) {
    Load(Track::Monza);
    // The main camera knows the rigs the race controller shows during the countdown.
    const auto* registry = engine::Camera::main()->GetComponent<vehicle::MainCam>();
    ASSERT_NE(registry, nullptr);
    ASSERT_TRUE(registry->monzaCam);
    EXPECT_EQ(registry->monzaCam->name(), "monzaCam");
    ASSERT_TRUE(registry->aznomCam);
    EXPECT_EQ(registry->aznomCam->name(), "aznomCam");
    // Only the rigs belonging to the loaded track are registered; the reference for another track
    // stays empty.
    EXPECT_FALSE(registry->canyonCam);
    for (const char* rig : {"monzaCam", "aznomCam"}) {
        engine::Transform* camera =
            engine::GameObject::Find(TrackSceneBuilder::kIntroCamerasName)->transform().Find(rig);
        ASSERT_NE(camera, nullptr) << rig;
        EXPECT_FALSE(camera->gameObject().activeSelf()) << rig;
        auto* sweep = camera->gameObject().GetComponent<IntroCameraRig>();
        ASSERT_NE(sweep, nullptr);
        // A sweep needs a start and an end, and the first and last pose are read below without a
        // further check.
        ASSERT_GE(sweep->poses.size(), 2u);

        // Switched on, it starts at the first pose and has reached the last one when the
        // countdown ends.
        camera->gameObject().SetActive(true);
        // Checked before any frame has run, so switching the rig on must itself place the camera;
        // otherwise it would show one frame from its old position.
        EXPECT_TRUE(Near(camera->position(), sweep->poses.front().position, 1e-3f));
        // Lets the game clock leave zero before the start time is taken. For the second rig the
        // clock is already running.
        RunUntil([&] { return engine::Time::time() > 0.0; }, 2);
        const double start = engine::Time::time();
        // Waits a tenth of a second beyond the sweep so that rounding in frame times cannot end it
        // just short of the last pose. The 600 frames are a ceiling that keeps a stalled clock
        // from hanging the test.
        RunUntil([&] { return engine::Time::time() - start >= sweep->sweepSeconds + 0.1; }, 600);
        EXPECT_TRUE(Near(camera->position(), sweep->poses.back().position, 1e-3f));
        // Switched off again so the next rig is tested with no other intro camera active.
        camera->gameObject().SetActive(false);
    }
}

TEST_F(GameScenesTest, MainComesFirstThenTheTracksInTrackOrderThenTheLoader) {
    GameScenes::RegisterAll(engine);
    // One menu scene, five tracks and the loader. The indices follow the order of registration, so
    // a track added or moved shifts those behind it, and the loader has to stay last.
    ASSERT_EQ(engine.sceneCountInBuildSettings(), 7);
    EXPECT_EQ(engine.SceneName(0), "Main");
    EXPECT_EQ(engine.SceneName(1), "Monza Track");
    EXPECT_EQ(engine.SceneName(2), "Canyon Track");
    EXPECT_EQ(engine.SceneName(3), "Country Track");
    EXPECT_EQ(engine.SceneName(4), "Desert");
    EXPECT_EQ(engine.SceneName(5), "Test Track");
    EXPECT_EQ(engine.SceneName(6), "Loader");
}

}  // namespace
}  // namespace app
