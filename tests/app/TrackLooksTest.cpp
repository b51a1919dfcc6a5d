// How each track scene is dressed: the drawn road, the roadside batches, the backdrop and
// the scene's sky, haze and shadows; the same scene undressed for a race nothing draws; and
// the scenery file's reader.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/GameScenes.h"
#include "app/RoadsideScenery.h"
#include "app/TrackAssets.h"
#include "app/TrackScenery.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/physics/MeshCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "race/GameController.h"
#include "setup/TrackInfo.h"
#include "support/EngineTest.h"

namespace app {
namespace {

using Track = setup::TrackInfo::Track;

// Loads every track scene by its level name and inspects what the loaded scene holds. One fixture
// registers the scenes with their looks and checks batches, backdrop, render settings and the
// drawn road. A second registers them with the looks left out and checks that the solid track is
// still there with nothing to draw it. Scenes must be registered before they are loaded, and both
// fixtures do so in SetUp, so a test body starts on a finished scene and finds its objects by
// name. The last test needs no engine: it hands text straight to the scenery reader.
class TrackLooksTest : public EngineTest, public testing::WithParamInterface<Track> {
protected:
    void SetUp() override {
        // Render settings are static and outlive a single test, so they are cleared before the
        // load; otherwise a sky or fog left by an earlier track could satisfy the checks below.
        engine::RenderSettings::Reset();
        GameScenes::RegisterAll(engine);
        // A failed assertion in SetUp makes GoogleTest skip the test body, so no test runs against
        // a scene that did not load.
        ASSERT_TRUE(engine::SceneManager::LoadScene(setup::TrackInfo::LevelName(GetParam())));
    }
};

TEST_P(TrackLooksTest, RoadsideObjectsComeInBatchesTheTallOnesCastingShadows) {
    engine::GameObject* root = engine::GameObject::Find(RoadsideScenery::kRootName);
    ASSERT_NE(root, nullptr);
    int batches = 0;
    int casters = 0;
    // Each direct child of the root is taken as one batch, so every child must carry a renderer of
    // its own with a mesh.
    for (engine::Transform* chunk : root->transform().children()) {
        auto* renderer = chunk->gameObject().GetComponent<engine::MeshRenderer>();
        ASSERT_NE(renderer, nullptr);
        ASSERT_NE(renderer->mesh(), nullptr);
        EXPECT_GT(renderer->mesh()->vertexCount(), 0u);
        // The mesh must not be readable, yet its vertex count must still be known, which is why
        // emptiness is checked by the count and not through the vertex list.
        EXPECT_FALSE(renderer->mesh()->readable());
        EXPECT_GT(renderer->maxDrawDistance, 0.0f);
        // No batch spans more than its square of ground (a gantry or dune reaches over).
        const glm::vec3 size = renderer->bounds().size();
        // Only the longer horizontal side is limited; height does not count. The 80 m on top of
        // the chunk size is the allowance for objects that stand in one square and reach into the
        // next.
        EXPECT_LT(std::max(size.x, size.z), RoadsideScenery::kChunkMetres + 80.0f);
        ++batches;
        casters += renderer->castShadows ? 1 : 0;
    }
    EXPECT_GT(batches, 2);
    EXPECT_GT(casters, 0);
    // Strictly between none and all: with 3 batches, 1 or 2 may cast shadows. Batches that all
    // cast, or none that do, fail.
    EXPECT_LT(casters, batches);
}

TEST_P(TrackLooksTest, TheBackdropRingsTheCameraWhereverItGoes) {
    engine::GameObject* backdrop = engine::GameObject::Find(RoadsideScenery::kBackdropName);
    ASSERT_NE(backdrop, nullptr);
    engine::Camera* camera = engine::Camera::main();
    ASSERT_NE(camera, nullptr);
    // Read before the camera moves, as the height the backdrop has to keep.
    const float height = backdrop->transform().position().y;
    camera->transform().SetPosition({123.0f, 40.0f, -456.0f});
    // The backdrop follows during a frame, not at the moment the camera is moved, so one frame has
    // to run before its position is read.
    RunFrames(1);
    const glm::vec3 at = backdrop->transform().position();
    EXPECT_FLOAT_EQ(at.x, 123.0f);
    EXPECT_FLOAT_EQ(at.z, -456.0f);
    // The camera went to a height of 40, but only x and z may follow it.
    EXPECT_FLOAT_EQ(at.y, height);
}

TEST_P(TrackLooksTest, TheSceneHasASkyHazeShadowsAndAReflection) {
    EXPECT_TRUE(engine::RenderSettings::skyGradient);
    EXPECT_TRUE(engine::RenderSettings::fog);
    // Haze needs a distance over which it thickens, so equal start and end distances fail too.
    EXPECT_LT(engine::RenderSettings::fogStartDistance, engine::RenderSettings::fogEndDistance);
    EXPECT_GT(engine::RenderSettings::shadowDistance, 0.0f);
    EXPECT_NE(engine::RenderSettings::environment, nullptr);
    // The road is drawn textured: every point has its texture coordinate.
    engine::GameObject* road = engine::GameObject::Find("road");
    ASSERT_NE(road, nullptr);
    const auto* renderer = road->GetComponent<engine::MeshRenderer>();
    ASSERT_NE(renderer, nullptr);
    EXPECT_EQ(renderer->mesh()->uv().size(), renderer->mesh()->vertices().size());
    EXPECT_NE(renderer->sharedMaterial()->mainTexture(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Tracks, TrackLooksTest,
                         testing::Values(Track::Monza, Track::Canyon, Track::Country, Track::Desert,
                                         Track::Test),
                         [](const auto& info) {
                             // The track name becomes the end of the test name, so it has to be
                             // unique and made of letters, digits and underscores only, as
                             // GoogleTest requires.
                             return std::string(setup::TrackInfo::TrackName(info.param));
                         });

// A race that nothing draws: the same solid track, nothing from the scenery file.
class TrackWithoutLooksTest : public EngineTest, public testing::WithParamInterface<Track> {
protected:
    void SetUp() override {
        // The same registration with one option changed; scene names and loading stay as in the
        // dressed case.
        GameScenes::RegisterAll(engine, GameScenes::Looks::LeftOut);
        ASSERT_TRUE(engine::SceneManager::LoadScene(setup::TrackInfo::LevelName(GetParam())));
    }
};

TEST_P(TrackWithoutLooksTest, KeepsEverySolidMeshAndDrawsNone) {
    EXPECT_EQ(engine::GameObject::Find(RoadsideScenery::kRootName), nullptr);
    EXPECT_EQ(engine::GameObject::Find(RoadsideScenery::kBackdropName), nullptr);
    EXPECT_EQ(engine::GameObject::Find("Kerbs"), nullptr);
    // The mesh comparison below is by address, so this call has to return the same loaded asset
    // the scene was built from, not a fresh read of the data.
    const auto asset = TrackAssets::Get(GetParam());
    ASSERT_NE(asset, nullptr);
    engine::GameObject* track = engine::GameObject::Find("Track");
    ASSERT_NE(track, nullptr);
    const std::vector<engine::Transform*>& meshes = track->transform().children();
    // Fatal, because the loop uses one index for both lists and relies on them being equally long
    // and in the same order.
    ASSERT_EQ(meshes.size(), asset->meshes.size());
    for (size_t i = 0; i < meshes.size(); ++i) {
        const engine::GameObject& go = meshes[i]->gameObject();
        EXPECT_EQ(go.name(), asset->meshes[i].name);
        const auto* collider = go.GetComponent<engine::MeshCollider>();
        ASSERT_NE(collider, nullptr) << go.name();
        // The loaded mesh itself, not a copy.
        EXPECT_EQ(collider->sharedMesh().get(), &asset->meshes[i]);
        EXPECT_EQ(go.GetComponent<engine::MeshRenderer>(), nullptr) << go.name();
    }
    // Leaving the looks out must not take the race logic with it.
    EXPECT_NE(race::GameController::instance, nullptr);
}

INSTANTIATE_TEST_SUITE_P(Tracks, TrackWithoutLooksTest,
                         testing::Values(Track::Monza, Track::Canyon, Track::Country, Track::Desert,
                                         Track::Test),
                         [](const auto& info) {
                             return std::string(setup::TrackInfo::TrackName(info.param));
                         });

// The good text fixes the layout: 9 vertex numbers make 3 points, 6 uv numbers make one pair for
// each, and an object is a kind followed by x, y, z, yaw in degrees and scale.
TEST(TrackSceneryTest, AWellFormedFileReadsBackAndABrokenOneReadsAsNone) {
    const auto good = TrackScenery::Parse(
        R"({"meshes":[{"name":"kerbs","look":"kerb","vertices":[0,0,0,1,0,0,0,0,1],)"
        R"("uv":[0,0,1,0,0,1],"indices":[0,2,1]}],"objects":[["tree",1,2,3,90,1.5]]})");
    ASSERT_TRUE(good);
    ASSERT_NE(good->FindMesh("kerbs"), nullptr);
    EXPECT_EQ(good->FindMesh("kerbs")->vertices.size(), 3u);
    ASSERT_EQ(good->objects.size(), 1u);
    EXPECT_EQ(good->objects[0].kind, "tree");
    EXPECT_EQ(good->objects[0].position, glm::vec3(1, 2, 3));
    EXPECT_FLOAT_EQ(good->objects[0].yawDegrees, 90.0f);
    EXPECT_FLOAT_EQ(good->objects[0].scale, 1.5f);

    // The first six fail on structure: no JSON at all, no mesh list, two uv pairs for one vertex,
    // index 1 where only vertex 0 exists, two numbers where a vertex takes three, and an object
    // cut short after two coordinates. Among the numbers, 1e39 is beyond a float's largest value
    // of about 3.4e38, while 1e30 still fits a float and has to be refused for its distance.
    const char* broken[] = {
        "not json",
        R"({"objects":[]})",
        R"({"meshes":[{"name":"a","look":"b","vertices":[0,0,0],"uv":[0,0,1,1],"indices":[]}],"objects":[]})",
        R"({"meshes":[{"name":"a","look":"b","vertices":[0,0,0],"uv":[0,0],"indices":[0,0,1]}],"objects":[]})",
        R"({"meshes":[{"name":"a","look":"b","vertices":[0,0],"uv":[0,0],"indices":[]}],"objects":[]})",
        R"({"meshes":[],"objects":[["tree",1,2]]})",
        // Numbers a float or an index cannot hold, and an object too far out to be chunked.
        R"({"meshes":[{"name":"a","look":"b","vertices":[0,0,1e39],"uv":[0,0],"indices":[]}],"objects":[]})",
        R"({"meshes":[{"name":"a","look":"b","vertices":[0,0,0],"uv":[0,-1e300],"indices":[]}],"objects":[]})",
        R"({"meshes":[{"name":"a","look":"b","vertices":[0,0,0],"uv":[0,0],"indices":[0,0,1e20]}],"objects":[]})",
        R"({"meshes":[{"name":"a","look":"b","vertices":[0,0,0],"uv":[0,0],"indices":[0,0,-1]}],"objects":[]})",
        R"({"meshes":[{"name":"a","look":"b","vertices":[0,0,0],"uv":[0,0],"indices":[0,0,0.5]}],"objects":[]})",
        R"({"meshes":[],"objects":[["tree",1e30,2,3,0,1]]})",
        R"({"meshes":[],"objects":[["tree",1,2,3,1e39,1]]})",
        R"({"meshes":[],"objects":[["tree",1,2,3,0,"big"]]})",
    };
    // The text is printed on failure to tell which entry was accepted. Bad input has to come back
    // as an empty result, since an exception would fail the test as well.
    for (const char* text : broken) {
        EXPECT_FALSE(TrackScenery::Parse(text)) << text;
    }
}

}  // namespace
}  // namespace app
