// The swipe strip: the release's choice of item, the drag's limits, code-driven moves and the
// coasting step per frame, driven by scripted touches through the engine.
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInputSource.h"
#include "engine/render/TextMesh.h"
#include "menus/PaneSwipeNew.h"
#include "support/EngineTest.h"
#include "support/NamedCases.h"

namespace menus {
namespace {

struct ReleaseCase {
    const char* name;
    float position;
    float posDif;  // position at the press minus position at the release
    int items;
    int target;
};

class ReleaseTargetTest : public testing::TestWithParam<ReleaseCase> {};

TEST_P(ReleaseTargetTest, PicksTheItemTheDragLeadsTo) {
    const ReleaseCase& c = GetParam();
    EXPECT_EQ(PaneSwipeNew::ReleaseTarget(c.position, c.posDif, c.items), c.target);
}

INSTANTIATE_TEST_SUITE_P(
    Releases, ReleaseTargetTest,
    testing::Values(ReleaseCase{"ThreeTenthsTowardsTheNextGoesOn", -0.3f, 0.3f, 5, -1},
                    ReleaseCase{"ThreeTenthsBackGoesBack", -1.7f, -0.3f, 5, -1},
                    ReleaseCase{"AShortDragRoundsToTheNearest", -1.4f, 0.05f, 5, -1},
                    ReleaseCase{"HalvesGoToTheEvenItem", -2.5f, 0.05f, 5, -2},
                    ReleaseCase{"OtherHalvesToo", -1.5f, -0.05f, 5, -2},
                    ReleaseCase{"PastTheLastItemStopsAtIt", -2.9f, 0.4f, 3, -2},
                    ReleaseCase{"PastTheFirstItemComesBack", 0.8f, -0.8f, 5, 0},
                    ReleaseCase{"OneItemStaysPut", -0.4f, 0.4f, 1, 0}),
    [](const testing::TestParamInfo<ReleaseCase>& info) { return std::string(info.param.name); });

// A strip of five items 554 apart, pressed and dragged by a scripted finger.
class PaneSwipeTest : public EngineTest {
protected:
    PaneSwipeTest() {
        auto* inputs = engine.AddSystem(std::make_unique<engine::InputSystem>());
        script = static_cast<engine::ScriptedInputSource*>(
            inputs->AddSource(std::make_unique<engine::ScriptedInputSource>()));
        auto* go = engine::GameObject::Create("Strip");
        label =
            engine::GameObject::Create("Tier", &go->transform())->AddComponent<engine::TextMesh>();
        for (int i = 0; i < 5; ++i) {
            items.push_back(engine::GameObject::Create("Item", &go->transform()));
        }
        marker = engine::GameObject::Create("Marker", &go->transform());
        marker->transform().SetLocalScale({100.0f, 1.0f, 1.0f});
        strip = go->AddComponent<PaneSwipeNew>();
        for (engine::GameObject* item : items) {
            strip->panes.emplace_back(&item->transform());
        }
        strip->movingOverlay = marker;
        strip->movingOverlayOffset = -200.0f;
        strip->movingOverlayDistance = 100.0f;
        strip->tierNameLabel = label;
        RunFrames(1);
    }

    engine::ScriptedInputSource* script = nullptr;
    std::vector<engine::GameObject*> items;
    engine::GameObject* marker = nullptr;
    engine::TextMesh* label = nullptr;
    PaneSwipeNew* strip = nullptr;
};

TEST_F(PaneSwipeTest, AFullWidthDragMovesByTheItemCountOverTheDivisorAndIsHeldAtTheEnds) {
    script->TouchDown(engine.framesRun() + 1, 0, {1280.0f * 0.9f, 360.0f});
    RunFrames(1);
    strip->OnTouchDown();
    script->TouchMove(engine.framesRun() + 1, 0, {1280.0f * 0.5f, 360.0f});
    RunFrames(1);
    strip->OnTouchDrag();
    // 0.4 of the width: 0.4 x 5 / 2.45 items towards the later items.
    EXPECT_NEAR(strip->ActualPosition(), -0.4f * 5.0f / 2.45f, 1e-4f);
    EXPECT_NEAR(items[1]->transform().localPosition().x, 554.0f * (1.0f - 0.4f * 5.0f / 2.45f),
                0.1f);
    EXPECT_TRUE(strip->isMoving);

    // A full width back, far past the first item: the strip stops one item out, and the
    // release brings it back.
    script->TouchMove(engine.framesRun() + 1, 0, {0.0f, 360.0f});
    RunFrames(1);
    strip->OnTouchDown();
    script->TouchMove(engine.framesRun() + 1, 0, {1280.0f, 360.0f});
    RunFrames(1);
    strip->OnTouchDrag();
    EXPECT_FLOAT_EQ(strip->ActualPosition(), 1.0f);
    strip->OnTouchUp();
    EXPECT_TRUE(RunUntil([&] { return !strip->isMoving; }, 60));
    EXPECT_FLOAT_EQ(strip->ActualPosition(), 0.0f);
}

TEST_F(PaneSwipeTest, CoastingMovesAFifthOfATenthOfAnItemPerFrameThenSnapsAndNamesTheTier) {
    strip->currScreen = PaneSwipeNew::CurrScreen::StageSelect;
    strip->SetAtNearest(-2);
    int frames = 0;
    while (strip->isMoving && frames < 100) {
        RunFrames(1);
        ++frames;
    }
    // 2 items at 0.05 an item a frame, the last step a snap.
    EXPECT_GE(frames, 39);
    EXPECT_LE(frames, 40);
    EXPECT_FLOAT_EQ(strip->ActualPosition(), -2.0f);
    EXPECT_EQ(label->text(), "3 排 ");
    // The marker moves against the strip, within its own track.
    EXPECT_FLOAT_EQ(marker->transform().localPosition().x, 0.0f);
    strip->SetAtNumberInstant(4);
    EXPECT_FLOAT_EQ(marker->transform().localPosition().x, 200.0f);
}

TEST_F(PaneSwipeTest, CodeDrivenMovesGoToTheItemOfEitherSignAndOnlyOneAtATime) {
    strip->SetAtNumberInstant(3);
    EXPECT_FLOAT_EQ(strip->ActualPosition(), -3.0f);
    strip->SetAtNumberInstant(-3);
    EXPECT_FLOAT_EQ(strip->ActualPosition(), -3.0f);
    EXPECT_FLOAT_EQ(items[3]->transform().localPosition().x, 0.0f);
    // Items off the centre sit deeper, at most 0.3.
    EXPECT_FLOAT_EQ(items[0]->transform().localPosition().z, 0.3f);

    strip->SetAtNumberCall(1);
    EXPECT_TRUE(PaneSwipeNew::autoSetEnabled);
    strip->SetAtNumberCall(4);  // ignored: a move runs
    EXPECT_TRUE(RunUntil([] { return !PaneSwipeNew::autoSetEnabled; }, 200));
    EXPECT_FLOAT_EQ(strip->ActualPosition(), -1.0f);
}

}  // namespace
}  // namespace menus
