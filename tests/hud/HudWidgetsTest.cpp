/*
 * Tests small HUD pieces one at a time, each put together by hand on bare game objects. The speed
 * display is driven by writing the drivetrain's speed and running a frame, after which its text
 * and gauge are read. The bar is checked through the vertices it moves, and the cup and gold strip
 * through labels that follow the global counts without a frame in between. The results overlay is
 * used here only as a list of lines with a shown flag.
 */
#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/vehiclephysics/Drivetrain.h"
#include "hud/BarUpController.h"
#include "hud/MeshBar.h"
#include "hud/RaceFinishedOverlay.h"
#include "hud/SpeedDisplay.h"
#include "setup/Global.h"
#include "support/EngineTest.h"

namespace {

using engine::GameObject;

class WidgetTest : public EngineTest {};

class SpeedDisplayTest : public EngineTest {
protected:
    SpeedDisplayTest() {
        auto* car = GameObject::Create("Car");
        drivetrain = car->AddComponent<engine::Drivetrain>();
        // 50 m/s is 180 km/h, and the display doubles it.
        drivetrain->veloLimit = 50.0f;  // 360 shown at full gauge
        auto* go = GameObject::Create("Speed");
        display = go->AddComponent<hud::SpeedDisplay>();
        display->speedDisplay = go->AddComponent<engine::TextMesh>();
        display->speedBarMaterial = std::make_shared<engine::Material>();
        display->Init(*drivetrain);
    }

    float Gauge() const { return display->speedBarMaterial->GetFloat("_Progress"); }

    engine::Drivetrain* drivetrain = nullptr;
    hud::SpeedDisplay* display = nullptr;
};

TEST_F(SpeedDisplayTest, ShowsTwiceThePhysicalKmhAndKeepsTheHighest) {
    EXPECT_FLOAT_EQ(display->maxSpeed, 360.0f);
    RunFrames(1);
    EXPECT_EQ(display->speedDisplay->text(), "0 千米/时");
    EXPECT_FLOAT_EQ(Gauge(), 0.0f);

    drivetrain->velo = 25.0f;  // 180 shown, half the gauge's range
    RunFrames(1);
    EXPECT_EQ(display->speedDisplay->text(), "180 千米/时");
    // The gauge is not linear: half the speed gives three quarters of its travel. Full travel is
    // 0.99, so the value here is 0.7425.
    EXPECT_NEAR(Gauge(), 0.75f * 0.99f, 1e-5f);

    drivetrain->velo = 10.0f;
    RunFrames(1);
    EXPECT_EQ(display->speedDisplay->text(), "72 千米/时");
    // The text has dropped to 72 (10 m/s is 36 km/h, doubled), but the record keeps the earlier
    // 180.
    EXPECT_EQ(display->achievedMaxSpeed, 180);
}

TEST_F(SpeedDisplayTest, GaugeStaysFullPastTheLimit) {
    drivetrain->velo = 50.0f;
    RunFrames(1);
    EXPECT_NEAR(Gauge(), 0.99f, 1e-5f);
    drivetrain->velo = 80.0f;
    RunFrames(1);
    EXPECT_NEAR(Gauge(), 0.99f, 1e-5f);
    // A top speed of zero must give an empty gauge, not a division by zero.
    EXPECT_FLOAT_EQ(hud::SpeedDisplay::GaugeProgress(100, 0.0f), 0.0f);
}

TEST_F(WidgetTest, MeshBarMovesTheRightHandVerticesToTheProgress) {
    auto mesh = std::make_shared<engine::Mesh>();
    // A unit square with the two left-hand vertices first, so indices 2 and 3 are the edge that
    // moves.
    mesh->SetVertices(
        {{0.0f, 0.0f, 0.0f}, {0.0f, 1.0f, 0.0f}, {1.0f, 0.0f, 0.0f}, {1.0f, 1.0f, 0.0f}});
    auto* go = GameObject::Create("Bar");
    go->AddComponent<engine::MeshRenderer>(mesh);
    auto* bar = go->AddComponent<hud::MeshBar>();
    ASSERT_TRUE(bar->initialized);
    EXPECT_FLOAT_EQ(bar->range, 1.035f);

    // Zero comes before one on purpose of the check: the bar can only grow back if it uses the
    // range measured at the start, not its current width.
    for (float p : {0.5f, 0.0f, 1.0f}) {
        bar->SetProgress(p);
        const auto& v = mesh->vertices();
        // At 0.5 the edge stands at 0.51 * 1.035, about 0.528. At 0 it is still about 0.010, so
        // the bar keeps a sliver of width.
        EXPECT_NEAR(v[2].x, (p + 0.01f) * 1.035f, 1e-5f);
        EXPECT_NEAR(v[3].x, v[2].x, 1e-5f);
        EXPECT_FLOAT_EQ(v[0].x, 0.0f);
        EXPECT_FLOAT_EQ(v[1].x, 0.0f);
    }
}

TEST_F(WidgetTest, MeshBarWaitsForAMeshToMeasure) {
    auto* go = GameObject::Create("Bar");
    auto* bar = go->AddComponent<hud::MeshBar>();
    // With no mesh on the object this call has nothing to move, and it must neither crash nor mark
    // the bar as measured.
    bar->SetProgress(0.5f);
    EXPECT_FALSE(bar->initialized);
}

TEST_F(WidgetTest, BarUpControllerLiveStripFollowsEveryChange) {
    setup::Global::ChangeGoldCount(120);  // no strip alive: nothing to refresh
    auto* go = GameObject::Create("BarUp");
    auto* strip = go->AddComponent<hud::BarUpController>();
    strip->cupCountLabel = go->AddComponent<engine::TextMesh>();
    strip->goldCountLabel = GameObject::Create("Gold")->AddComponent<engine::TextMesh>();
    RunFrames(1);
    EXPECT_EQ(strip->goldCountLabel->text(), "120");
    EXPECT_EQ(strip->cupCountLabel->text(), "0");

    setup::Global::ChangeCupCount(3);
    // Taking 500 from 120 stops at 0 and does not go negative.
    setup::Global::ChangeGoldCount(-500);
    EXPECT_EQ(strip->cupCountLabel->text(), "3");
    EXPECT_EQ(strip->goldCountLabel->text(), "0");

    engine::DestroyImmediate(go);
    EXPECT_EQ(hud::BarUpController::instance, nullptr);
    // A change after the strip is destroyed must not reach its labels; the cleared instance is
    // what prevents that.
    setup::Global::ChangeCupCount(1);
}

TEST_F(WidgetTest, RaceFinishedOverlayKeepsLinesInOrderAndStartsHidden) {
    auto* overlay = GameObject::Create("Results")->AddComponent<hud::RaceFinishedOverlay>();
    EXPECT_FALSE(overlay->isShowing());
    // Place 1 is written before place 0, so the checks below can tell the order of arrival from
    // the order of places.
    overlay->SetFinished(1, "Ann", false, "3", "00:40:00");
    overlay->SetFinished(0, "You", true, "5", "00:39:50");
    ASSERT_EQ(overlay->lines().size(), 2u);
    EXPECT_EQ(overlay->lines()[1].name, "You");
    EXPECT_EQ(overlay->ToString(), "1 Ann 3 00:40:00 | 0 You [player] 5 00:39:50");
    overlay->ResetForDuel();
    EXPECT_EQ(overlay->lines()[0].totalTime, "0");
    overlay->Toggle(true);
    EXPECT_TRUE(overlay->isShowing());
}

}  // namespace
