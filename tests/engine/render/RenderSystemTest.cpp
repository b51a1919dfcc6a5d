/*
 * Builds small scenes, runs frames and reads back what the render system handed to the null
 * backend. Together the tests fix the rules for which objects a camera sees, the order of cameras
 * and of objects within a pass, and the camera, light and fog values passed along. Scenes must be
 * complete before RunFrames, because the recorded passes describe the last frame. The screenshot
 * tests cover a backend without pixels and an engine without a render system.
 */
#include <gmock/gmock.h>

#include "RenderTest.h"
#include "engine/render/Light.h"
#include "engine/render/Screenshot.h"

using engine::Camera;
using engine::GameObject;
using engine::Material;
using testing::ElementsAre;
using testing::IsEmpty;

TEST_F(RenderTest, CamerasSeeOnlyTheLayersOfTheirMask) {
    // This mask is every layer except 5, and the second camera's is layer 5 alone, so each box
    // belongs to exactly one camera.
    MakeCamera({0, 0, -10}, 0.0f, ~(1u << 5));
    Camera* hud = MakeCamera({0, 0, -10}, 1.0f, 1u << 5);
    hud->orthographic = true;
    // Clearing depth alone keeps the colours of the first pass, so the HUD is laid over the road
    // instead of replacing it.
    hud->clearFlags = engine::CameraClearFlags::Depth;
    MakeBox("road", {0, 0, 0}, 0);
    MakeBox("gauge", {1, 0, 0}, 5);
    MakeBox("car", {-1, 0, 0}, 28);
    RunFrames(1);

    ASSERT_EQ(null->passes().size(), 2u);
    EXPECT_THAT(Drawn(0), testing::UnorderedElementsAre("road", "car"));
    EXPECT_THAT(Drawn(1), ElementsAre("gauge"));
    EXPECT_EQ(null->passes()[1].camera.camera, hud);
    EXPECT_FALSE(null->passes()[1].camera.clearColor);
    EXPECT_TRUE(null->passes()[1].camera.clearDepth);
    EXPECT_TRUE(null->passes()[0].camera.fog);
    EXPECT_FALSE(null->passes()[1].camera.fog) << "no fog over the HUD";
    // The count adds up over cameras: the first skips the gauge, the second skips the road and the
    // car.
    EXPECT_EQ(render->stats().culledByLayer, 3);
}

TEST_F(RenderTest, CamerasDrawInDepthOrderWhateverTheirCreationOrder) {
    // Created in the order 5, -1, 2, so drawing in creation order would fail the checks below.
    Camera* top = MakeCamera({0, 0, -10}, 5.0f);
    Camera* bottom = MakeCamera({0, 0, -10}, -1.0f);
    Camera* middle = MakeCamera({0, 0, -10}, 2.0f);
    RunFrames(1);
    ASSERT_EQ(null->passes().size(), 3u);
    EXPECT_EQ(null->passes()[0].camera.camera, bottom);
    EXPECT_EQ(null->passes()[1].camera.camera, middle);
    EXPECT_EQ(null->passes()[2].camera.camera, top);
}

TEST_F(RenderTest, WhatLiesOutsideTheViewIsCulled) {
    MakeCamera({0, 0, 0});
    MakeBox("ahead", {0, 0, 20});
    MakeBox("behind", {0, 0, -20});
    MakeBox("past far plane", {0, 0, 2000});
    MakeBox("far left", {-500, 0, 20});
    // A box whose centre is off screen but whose edge reaches into view is kept.
    engine::MeshRenderer* wide = MakeBox("wide", {14, 0, 20});
    // The unit box now spans x from 9 to 19, which brings its near edge into view although its
    // centre stays at 14.
    wide->transform().SetLocalScale({10, 1, 1});
    RunFrames(1);
    EXPECT_THAT(Drawn(), testing::UnorderedElementsAre("ahead", "wide"));
    // These are the box behind, the one past the far plane and the one far to the left.
    EXPECT_EQ(render->stats().culledByView, 3);
}

TEST_F(RenderTest, DisabledInactiveAndDestroyedRenderersAreNotDrawn) {
    MakeCamera({0, 0, -10});
    engine::MeshRenderer* a = MakeBox("a", {0, 0, 0});
    engine::MeshRenderer* b = MakeBox("b", {0, 0, 1});
    engine::MeshRenderer* c = MakeBox("c", {0, 0, 2});
    // Three separate ways of leaving the picture: a disabled component, an inactive object and a
    // destroyed one. The first two can be undone, as the second frame shows.
    a->SetEnabled(false);
    b->gameObject().SetActive(false);
    engine::Destroy(&c->gameObject());
    RunFrames(1);
    EXPECT_THAT(Drawn(), IsEmpty());

    a->SetEnabled(true);
    b->gameObject().SetActive(true);
    RunFrames(1);
    // Same queue, so the nearer box a comes before b; the destroyed c does not return.
    EXPECT_THAT(Drawn(), ElementsAre("a", "b"));
}

TEST_F(RenderTest, OpaqueFrontToBackThenTransparentBackToFrontByQueue) {
    MakeCamera({0, 0, -10});
    auto glass = std::make_shared<Material>("Transparent");
    auto overlay = std::make_shared<Material>("Unlit/Transparent");
    // Above the 3000 of the glass, so both overlays are drawn after both glass boxes, whatever
    // their distance.
    overlay->SetRenderQueue(3100);
    auto early = std::make_shared<Material>("Standard");
    // Below the 2000 of Standard, which puts the background first even though it is the farthest
    // box.
    early->SetRenderQueue(1000);

    MakeBox("opaque far", {0, 0, 30});
    MakeBox("glass near", {0, 0, 2}, 0, glass);
    MakeBox("opaque near", {0, 0, 5});
    MakeBox("overlay near", {0, 0, 1}, 0, overlay);
    MakeBox("glass far", {0, 0, 40}, 0, glass);
    MakeBox("overlay far", {0, 0, 50}, 0, overlay);
    MakeBox("background", {0, 0, 60}, 0, early);
    MakeBox("opaque mid", {0, 0, 15});
    RunFrames(1);

    // Queue decides first, and distance only within a queue. Opaque boxes run z = 5, 15, 30, while
    // glass runs 40, 2 and overlays 50, 1.
    EXPECT_THAT(Drawn(), ElementsAre("background", "opaque near", "opaque mid", "opaque far",
                                     "glass far", "glass near", "overlay far", "overlay near"));
}

TEST_F(RenderTest, SortingOrderComesBeforeDistanceAndTiesKeepTheirOrder) {
    MakeCamera({0, 0, -10});
    auto sprite = std::make_shared<Material>("Sprite");
    // Going back to front by distance alone would give front, first, second, back, so sortingOrder
    // has to outrank distance.
    MakeBox("back", {0, 0, 1}, 0, sprite)->sortingOrder = -1;
    MakeBox("first", {0, 0, 5}, 0, sprite);
    // Same place and same order value as the box before it, so just a stable sort keeps the two in
    // creation order.
    MakeBox("second", {0, 0, 5}, 0, sprite);
    MakeBox("front", {0, 0, 20}, 0, sprite)->sortingOrder = 2;
    RunFrames(1);
    EXPECT_THAT(Drawn(), ElementsAre("back", "first", "second", "front"));
}

TEST_F(RenderTest, EachMaterialSlotDrawsItsSubMesh) {
    MakeCamera({0, 0, -10});
    auto mesh = engine::Mesh::Box();
    // Sub-mesh 1 must exist before it can be filled, since SetTriangles throws for an index beyond
    // the count.
    mesh->SetSubMeshCount(2);
    mesh->SetTriangles({0, 1, 2}, 1);
    auto* go = GameObject::Create("car");
    auto* r = go->AddComponent<engine::MeshRenderer>(mesh);
    r->SetSharedMaterials(
        {std::make_shared<Material>(), std::make_shared<Material>(), std::make_shared<Material>()});
    RunFrames(1);
    // Using at(0) throws if no pass was recorded, where plain indexing would read outside the
    // vector.
    ASSERT_EQ(null->passes().at(0).items.size(), 3u);
    EXPECT_EQ(null->passes()[0].items[0].subMesh, 0);
    EXPECT_EQ(null->passes()[0].items[1].subMesh, 1);
    // More materials than sub-meshes: the extra ones draw the last sub-mesh again.
    EXPECT_EQ(null->passes()[0].items[2].subMesh, 1);
}

TEST_F(RenderTest, ClearFlagsLightAndFogReachTheBackend) {
    Camera* cam = MakeCamera({0, 0, -10});
    cam->clearFlags = engine::CameraClearFlags::SolidColor;
    cam->backgroundColor = engine::Color(0.1f, 0.2f, 0.3f);
    auto* sun = GameObject::Create("Sun")->AddComponent<engine::Light>();
    sun->transform().SetEulerAngles({90, 0, 0});  // pitch down: shining straight down
    sun->intensity = 0.5f;
    // These settings are static and outlive the test; the fixture's constructor resets them before
    // the next one.
    engine::RenderSettings::fog = true;
    engine::RenderSettings::fogEndDistance = 250.0f;
    RunFrames(1);

    const auto& pass = null->passes().at(0).camera;
    EXPECT_TRUE(pass.clearColor);
    EXPECT_EQ(pass.background, engine::Color(0.1f, 0.2f, 0.3f));
    const auto& light = null->lighting();
    EXPECT_TRUE(light.hasLight);
    EXPECT_TRUE(Near(light.lightDirection, {0, -1, 0}));
    // The colour arrives already multiplied by the intensity, so half intensity shows as 0.5 in
    // red.
    EXPECT_FLOAT_EQ(light.lightColor.r, 0.5f);
    EXPECT_TRUE(light.fog);
    EXPECT_FLOAT_EQ(light.fogEnd, 250.0f);
}

TEST_F(RenderTest, CameraOutsideTheScreenDrawsNothing) {
    Camera* cam = MakeCamera({0, 0, -10});
    // The rectangle is in fractions of the screen: starting at 1.2 it lies wholly past the right
    // edge at 1, so not even an empty pass is recorded.
    cam->rect = {1.2f, 0.0f, 0.5f, 1.0f};
    MakeBox("box", {0, 0, 0});
    RunFrames(1);
    EXPECT_THAT(null->passes(), IsEmpty());
}

TEST_F(RenderTest, ScreenshotsNeedPixelsAndARenderSystem) {
    MakeCamera({0, 0, -10});
    // True here means only that the request was accepted. The capture belongs to the next frame,
    // and its result is read from the render system afterwards.
    ASSERT_TRUE(engine::Screenshot::CaptureScreenshot("/tmp/never-written.png"));
    RunFrames(1);
    // The null backend has no pixels, so nothing is written and nothing claims it was.
    EXPECT_TRUE(render->lastCapture().empty());
    EXPECT_FALSE(render->lastCaptureWritten());
}

TEST(Screenshot, WithoutARenderSystemIsRefused) {
    // A plain engine with no systems added. The RenderTest fixture is avoided because it would add
    // a render system.
    engine::Engine bare;
    EXPECT_FALSE(engine::Screenshot::CaptureScreenshot("/tmp/never-written.png"));
}
