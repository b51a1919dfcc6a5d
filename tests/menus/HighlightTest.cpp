// The highlights of the menu items on the game clock: the tap pulse and the selection after it,
// the sweep that waits for its screen, the grey of locked items, the colour pulse's period.
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "menus/Glow.h"
#include "menus/ItemShine.h"
#include "support/EngineTest.h"

namespace menus {
namespace {

class HighlightTest : public EngineTest {
protected:
    HighlightTest() {
        engine::Time::SetTimeScale(1.5f);
        engine::Time::SetTargetFrameRate(30);
        screen = engine::GameObject::Create("Screen");
        auto* go = engine::GameObject::Create("Item", &screen->transform());
        go->AddComponent<engine::MeshRenderer>(engine::Mesh::Quad(1.0f, 1.0f),
                                               std::make_shared<engine::Material>("UI/Shine"));
        shine = go->AddComponent<ItemShine>();
        shine->parentObj = screen;
        shine->shineTime = 1.0f;
        RunFrames(1);
    }
    float Value(const char* name) { return shine->EffectMaterial()->GetFloat(name); }

    engine::GameObject* screen = nullptr;
    ItemShine* shine = nullptr;
};

TEST_F(HighlightTest, ATapPulseBrightensAndDimsInAboutAThirdOfASecondThenSelectsOnce) {
    int selections = 0;
    shine->afterShineEvent.Add([&] { ++selections; });
    const double start = engine::Time::time();
    shine->SelectShineStart();
    float brightest = 1.0f;
    ASSERT_TRUE(RunUntil(
        [&] {
            brightest = std::max(brightest, Value("_Amp"));
            return selections > 0;
        },
        60));
    EXPECT_NEAR(engine::Time::time() - start, 0.3, 0.06);
    EXPECT_GT(brightest, 1.85f);
    EXPECT_FLOAT_EQ(Value("_Amp"), 1.0f);
    RunFrames(20);
    EXPECT_EQ(selections, 1);

    // A looping pulse never ends, so never selects.
    shine->selectShineLooped = true;
    shine->SelectShineStart();
    RunFrames(60);
    EXPECT_EQ(selections, 1);
}

TEST_F(HighlightTest, TheSweepRunsOnlyOnAShownScreenAndRestsBetweenRuns) {
    screen->SetActive(false);
    shine->StartShining();
    screen->SetActive(true);
    RunFrames(30);
    EXPECT_FLOAT_EQ(Value("_Progress"), 0.0f) << "a sweep was scheduled from a hidden screen";

    shine->StartShining();
    RunFrames(10);  // half a second of game time at 30 fps and 1.5
    EXPECT_NEAR(Value("_Progress"), 0.7f, 0.1f);
    RunFrames(11);
    EXPECT_FLOAT_EQ(Value("_Progress"), ItemShine::kSweepParked);
    // Resting for shineTime, then again.
    RunFrames(15);
    EXPECT_FLOAT_EQ(Value("_Progress"), ItemShine::kSweepParked);
    RunFrames(10);
    EXPECT_GT(Value("_Progress"), 0.0f);
    shine->StopShining();
    RunFrames(60);
    EXPECT_FLOAT_EQ(Value("_Progress"), ItemShine::kSweepParked);
}

TEST_F(HighlightTest, LockedItemsTurnGreyAtOnceOrOverASecondAndTakeTheirColourBack) {
    shine->SetColor(1.0f);
    EXPECT_FLOAT_EQ(Value("_Grayscale"), 1.0f);
    shine->SetColorSmooth();
    RunFrames(4);
    EXPECT_GT(Value("_Grayscale"), 0.0f);
    EXPECT_LT(Value("_Grayscale"), 1.0f);
    RunFrames(10);
    EXPECT_FLOAT_EQ(Value("_Grayscale"), 0.0f);
    shine->SetGraySmooth();
    RunFrames(10);
    EXPECT_NEAR(Value("_Grayscale"), 0.5f, 0.1f);
    RunFrames(15);
    EXPECT_FLOAT_EQ(Value("_Grayscale"), 1.0f);
}

TEST(GlowTest, OneCycleTakesTwiceTheDurationTimesTheClockScale) {
    Glow glow;
    glow.colorStart = engine::Color::Red();
    glow.colorEnd = engine::Color::Green();
    glow.duration = 1.0f;
    // Under a scale of 1.5 the colour goes start, end, start every 3 s of game time.
    EXPECT_EQ(glow.ColorAt(0.0, 1.5f), engine::Color::Red());
    EXPECT_NEAR(glow.ColorAt(1.5, 1.5f).g, 1.0f, 1e-5f);
    EXPECT_NEAR(glow.ColorAt(0.75, 1.5f).r, 0.5f, 1e-5f);
    EXPECT_NEAR(glow.ColorAt(3.0, 1.5f).r, 1.0f, 1e-5f);
    EXPECT_NEAR(glow.ColorAt(2.25, 1.5f).g, 0.5f, 1e-5f);
}

}  // namespace
}  // namespace menus
