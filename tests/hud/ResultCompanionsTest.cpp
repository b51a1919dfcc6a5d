// The results screen's companions: the prize conditions of the loading screen, a stage
// button's cups and the popup of money just won.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "career/StageCupRecord.h"
#include "engine/core/GameObject.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/render/RendererComponent.h"
#include "engine/render/TextMesh.h"
#include "engine/tween/TweenSystem.h"
#include "foundation/EscapeButtonHandler.h"
#include "foundation/MTouchSCamController.h"
#include "hud/PrizeCondition.h"
#include "hud/ResultPopup.h"
#include "hud/ResultScreens.h"
#include "hud/StageCup.h"
#include "support/EngineTest.h"
#include "support/TempFolder.h"

namespace hud {
namespace {

using setup::GameMode;

TEST(PrizeConditionTextsTest, EveryModeSaysWhatEachCupNeedsOnItsStage) {
    struct Case {
        GameMode mode;
        int stage;
        const char* gold;
        const char* bronze;
        const char* none;
    };
    const Case cases[] = {
        {GameMode::Duel, 0, "通过 3 将检查点作为第一个.", "通过 1 将检查点作为第一个.",
         "第一个通过0次检查点."},
        {GameMode::Endurance, 1, "驾驶 1500 米.", "驾驶 500 米.", "驱动器小于 500 米."},
        {GameMode::Domination, 2, "以结束+ 30 秒.", "以结束+ 10 秒.", "以小于 + 10 秒."},
        {GameMode::BestSpeed, 3, "在通过检查点 200 千米/时.", "在通过检查点 100 千米/时.",
         "在以下时间通过检查点 100千米/时."},
        {GameMode::Survival, 4, "排除 3 竞争对手.", "排除 1 竞争对手.", "消除0个元素."},
        {GameMode::Findings, 5, "收集最小值 9 调查结果.", "收集最小值 2 调查结果.",
         "收集少于 2 调查结果."},
        {GameMode::BestTime, 6, "完成时间 40 秒.", "完成时间 90 秒.", "完成时间超过 90 秒."},
        {GameMode::Overtake, 7, "成为行业领导者 60 秒.", "成为行业领导者 120 秒.",
         "成为行业领导者 +120 秒."},
        {GameMode::KingOfTheHill, 8, "收集 24 分.", "收集 8 分.", "收集少于 8 分."},
        {GameMode::LapRace3x, 9, "完成时间 1 位置.", "完成时间 3 位置.", "排在最后一位."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.gold);
        const auto texts = PrizeCondition::ConditionTexts(c.mode, 2, c.stage);
        ASSERT_TRUE(texts);
        EXPECT_EQ((*texts)[0], c.gold);
        EXPECT_EQ((*texts)[2], c.bronze);
        EXPECT_EQ((*texts)[3], c.none);
    }
    EXPECT_FALSE(PrizeCondition::ConditionTexts(GameMode::None, 1, 0));
}

TEST(PrizeConditionTextsTest, TheNoCupRowPaysTheBronzeAmount) {
    const auto prizes = PrizeCondition::PrizeTexts(3, 7);
    EXPECT_EQ(prizes[0], "+2280");
    EXPECT_EQ(prizes[1], "+1520");
    EXPECT_EQ(prizes[2], "+760");
    EXPECT_EQ(prizes[3], "+760");
}

class CompanionsTest : public EngineTest {
protected:
    CompanionsTest() {
        engine.AddSystem(std::make_unique<engine::TweenSystem>());
        engine::PlayerPrefs::Open(folder / "prefs.db");
    }
    ~CompanionsTest() override { engine::PlayerPrefs::Close(); }

    TempFolder folder;
};

TEST_F(CompanionsTest, ThePrizeConditionsHideUntilShownThenFadeIn) {
    PrizeCondition* panel = ResultScreens::BuildPrizeCondition(nullptr, 0);
    EXPECT_EQ(PrizeCondition::instance, panel);
    EXPECT_FALSE(panel->gameObject().activeSelf());

    panel->InitLabels(GameMode::Survival, 1, 4);
    EXPECT_EQ(panel->prizeConditionLabels[1]->text(), "排除 2 竞争对手.");
    EXPECT_EQ(panel->prizeConditionValuesLabels[0]->text(), "+300");
    EXPECT_EQ(panel->prizeConditionValuesLabels[3]->text(), "+100");
    // A stage without a mode keeps the conditions and shows its prizes.
    panel->InitLabels(GameMode::None, 2, 4);
    EXPECT_EQ(panel->prizeConditionLabels[1]->text(), "排除 2 竞争对手.");
    EXPECT_EQ(panel->prizeConditionValuesLabels[0]->text(), "+1200");

    panel->Show();
    EXPECT_TRUE(panel->gameObject().activeSelf());
    RunFrames(60);
    int overlays = 0;
    for (auto* part : panel->gameObject().GetComponentsInChildren<engine::RendererComponent>()) {
        const bool overlay = part->CompareTag("Overlay");
        overlays += overlay ? 1 : 0;
        EXPECT_NEAR(part->GetAlpha(), overlay ? PrizeCondition::kOverlayAlpha : 1.0f, 1e-4f);
    }
    EXPECT_EQ(overlays, 1);
}

TEST_F(CompanionsTest, AStageButtonShowsItsBestCupsAndTheBarForAllThree) {
    StageCup* cups = ResultScreens::BuildStageCup(nullptr, 0, 4);
    for (int record = 0; record <= 3; ++record) {
        engine::PlayerPrefs::SetInt("Season2Stage4Cup", record);
        cups->Init(2);
        EXPECT_EQ(cups->GetCupStatus(2), record);
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(cups->stageCups[static_cast<size_t>(i)]->activeSelf(), i < record) << record;
        }
        EXPECT_EQ(cups->upBar->activeSelf(), record == 3);
    }
    // Another season's record of the same stage is its own.
    cups->Init(1);
    EXPECT_FALSE(cups->stageCups[0]->activeSelf());
}

TEST_F(CompanionsTest, TheMoneyPopupClosesByButtonOrBackAndGivesTheTouchesBack) {
    auto* dispatcher =
        engine::GameObject::Create("TouchDispatcher")->AddComponent<MTouchSCamController>();
    ResultPopup* popup = ResultScreens::BuildResultPopup(nullptr, 0);
    EXPECT_FALSE(popup->gameObject().activeSelf());

    // As the ad service opens it: the touches off, the amount written.
    dispatcher->Toggle(false);
    popup->Open(500);
    EXPECT_EQ(popup->goldAmount->text(), "500");
    EXPECT_TRUE(popup->gameObject().activeSelf());
    ASSERT_FALSE(EscapeButtonHandler::backStack.empty());
    EXPECT_EQ(EscapeButtonHandler::backStack.back(), popup);

    EscapeButtonHandler::EscapePressed();
    EXPECT_FALSE(popup->gameObject().activeSelf());
    EXPECT_TRUE(dispatcher->IsActive());
    EXPECT_TRUE(EscapeButtonHandler::backStack.empty());
}

}  // namespace
}  // namespace hud
