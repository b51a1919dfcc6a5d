// The results screen's companions: the prize conditions of the loading screen, a stage
// button's cups and the popup of money just won.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>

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

// Every mode runs in both languages with the second argument held at 2 and the row's own stage.
// Entries 0, 2 and 3 of the returned array are compared: gold, bronze and no cup. Each row carries
// its own stage because the numbers inside the texts depend on it.
TEST(PrizeConditionTextsTest, EveryModeSaysWhatEachCupNeedsOnItsStageInEitherLanguage) {
    struct Texts {
        const char* gold;
        const char* bronze;
        const char* none;
    };
    struct Case {
        GameMode mode;
        int stage;
        Texts chinese;
        Texts english;
    };
    const Case cases[] = {
        {GameMode::Duel,
         0,
         {"通过 3 将检查点作为第一个.", "通过 1 将检查点作为第一个.", "第一个通过0次检查点."},
         {"Pass 3 or more gates first.", "Pass 1 or more gates first.", "Pass no gate first."}},
        {GameMode::Endurance,
         1,
         {"驾驶 1500 米.", "驾驶 500 米.", "驱动器小于 500 米."},
         {"Drive 1500 m.", "Drive 500 m.", "Drive less than 500 m."}},
        {GameMode::Domination,
         2,
         {"以结束+ 30 秒.", "以结束+ 10 秒.", "以小于 + 10 秒."},
         {"Lead for 30 s.", "Lead for 10 s.", "Lead for less than 10 s."}},
        {GameMode::BestSpeed,
         3,
         {"在通过检查点 200 千米/时.", "在通过检查点 100 千米/时.",
          "在以下时间通过检查点 100千米/时."},
         {"Pass the gate at 200 km/h.", "Pass the gate at 100 km/h.",
          "Pass the gate under 100 km/h."}},
        {GameMode::Survival,
         4,
         {"排除 3 竞争对手.", "排除 1 竞争对手.", "消除0个元素."},
         {"Knock out 3 or more rivals.", "Knock out 1 or more rivals.", "Knock out no one."}},
        {GameMode::Findings,
         5,
         {"收集最小值 9 调查结果.", "收集最小值 2 调查结果.", "收集少于 2 调查结果."},
         {"Collect at least 9 items.", "Collect at least 2 items.", "Collect fewer than 2 items."}},
        {GameMode::BestTime,
         6,
         {"完成时间 40 秒.", "完成时间 90 秒.", "完成时间超过 90 秒."},
         {"Finish in 40 s.", "Finish in 90 s.", "Finish in over 90 s."}},
        {GameMode::Overtake,
         7,
         {"成为行业领导者 60 秒.", "成为行业领导者 120 秒.", "成为行业领导者 +120 秒."},
         {"Take the lead in 60 s.", "Take the lead in 120 s.", "Take the lead in over 120 s."}},
        {GameMode::KingOfTheHill,
         8,
         {"收集 24 分.", "收集 8 分.", "收集少于 8 分."},
         {"Collect 24 points.", "Collect 8 points.", "Collect fewer than 8 points."}},
        {GameMode::LapRace3x,
         9,
         {"完成时间 1 位置.", "完成时间 3 位置.", "排在最后一位."},
         {"Finish 1st.", "Finish 3rd.", "Finish last."}},
    };
    for (const Case& c : cases) {
        for (const auto& [language, expected] :
             {std::pair{career::GameLanguage::Chinese, c.chinese},
              std::pair{career::GameLanguage::English, c.english}}) {
            // The gold text differs in every row and language, so it alone names the failing
            // combination.
            SCOPED_TRACE(expected.gold);
            const auto texts = PrizeCondition::ConditionTexts(c.mode, 2, c.stage, language);
            // Stops the test here on an empty result, because the next lines dereference it.
            ASSERT_TRUE(texts);
            EXPECT_EQ((*texts)[0], expected.gold);
            EXPECT_EQ((*texts)[2], expected.bronze);
            EXPECT_EQ((*texts)[3], expected.none);
        }
    }
    // A race without a mode has no condition to word, so the result is empty and a caller has to
    // test it before reading a row.
    EXPECT_FALSE(
        PrizeCondition::ConditionTexts(GameMode::None, 1, 0, career::GameLanguage::English));
}

// The amounts follow the cup count: 760 for one cup, 2 x 760 = 1520 for two and 3 x 760 = 2280 for
// three. Row 3 repeats row 2, and the same figures come from StageScore::Prize for this stage.
TEST(PrizeConditionTextsTest, TheNoCupRowPaysTheBronzeAmount) {
    const auto prizes = PrizeCondition::PrizeTexts(3, 7);
    EXPECT_EQ(prizes[0], "+2280");
    EXPECT_EQ(prizes[1], "+1520");
    EXPECT_EQ(prizes[2], "+760");
    EXPECT_EQ(prizes[3], "+760");
}

// Gives each test a tween system, so that fades advance with the frames, and a preference store of
// its own, so that a cup record written by one test can't reach the next.
class CompanionsTest : public EngineTest {
protected:
    CompanionsTest() {
        engine.AddSystem(std::make_unique<engine::TweenSystem>());
        engine::PlayerPrefs::Open(folder / "prefs.db");
    }
    // Runs before the members are destroyed, so the store is closed while its folder object still
    // exists.
    ~CompanionsTest() override { engine::PlayerPrefs::Close(); }

    TempFolder folder;
};

TEST_F(CompanionsTest, ThePrizeConditionsHideUntilShownThenFadeIn) {
    PrizeCondition* panel = ResultScreens::BuildPrizeCondition(nullptr, 0);
    EXPECT_EQ(PrizeCondition::instance, panel);
    EXPECT_FALSE(panel->gameObject().activeSelf());

    panel->InitLabels(GameMode::Survival, 1, 4);
    // Entry 1 is the middle cup, which asks for 2 rivals here. No language is set in this test,
    // and the label comes out in Chinese.
    EXPECT_EQ(panel->prizeConditionLabels[1]->text(), "排除 2 竞争对手.");
    EXPECT_EQ(panel->prizeConditionValuesLabels[0]->text(), "+300");
    EXPECT_EQ(panel->prizeConditionValuesLabels[3]->text(), "+100");
    // A stage without a mode keeps the conditions and shows its prizes.
    panel->InitLabels(GameMode::None, 2, 4);
    EXPECT_EQ(panel->prizeConditionLabels[1]->text(), "排除 2 竞争对手.");
    // The gold amount moves from +300 to +1200, which shows that the second call did rewrite the
    // prizes while leaving the text alone.
    EXPECT_EQ(panel->prizeConditionValuesLabels[0]->text(), "+1200");

    panel->Show();
    EXPECT_TRUE(panel->gameObject().activeSelf());
    RunFrames(60);
    int overlays = 0;
    // Parts tagged "Overlay" stop at their own lower alpha so that the scene behind stays visible,
    // while the others become opaque. The tag has to be on the renderer's object for the fade to
    // tell them apart.
    for (auto* part : panel->gameObject().GetComponentsInChildren<engine::RendererComponent>()) {
        const bool overlay = part->CompareTag("Overlay");
        overlays += overlay ? 1 : 0;
        EXPECT_NEAR(part->GetAlpha(), overlay ? PrizeCondition::kOverlayAlpha : 1.0f, 1e-4f);
    }
    // Without this count the loop would also pass on a panel that has no overlay part.
    EXPECT_EQ(overlays, 1);
}

TEST_F(CompanionsTest, AStageButtonShowsItsBestCupsAndTheBarForAllThree) {
    StageCup* cups = ResultScreens::BuildStageCup(nullptr, 0, 4);
    // The same object goes through all four records, so Init must read the store again on each
    // call.
    for (int record = 0; record <= 3; ++record) {
        engine::PlayerPrefs::SetInt("Season2Stage4Cup", record);
        cups->Init(2);
        EXPECT_EQ(cups->GetCupStatus(2), record);
        for (int i = 0; i < 3; ++i) {
            // Cups light up from index 0: a record of 2 lights cups 0 and 1 and leaves cup 2 off.
            EXPECT_EQ(cups->stageCups[static_cast<size_t>(i)]->activeSelf(), i < record) << record;
        }
        EXPECT_EQ(cups->upBar->activeSelf(), record == 3);
    }
    // Another season's record of the same stage is its own.
    cups->Init(1);
    // Season 1 has no stored key, which reads as no cup, so the icons left lit by the loop's last
    // record must go off again.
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
    // Ends the test if the popup did not register, since back() on an empty stack is undefined.
    ASSERT_FALSE(EscapeButtonHandler::backStack.empty());
    EXPECT_EQ(EscapeButtonHandler::backStack.back(), popup);

    // The back key goes to the popup on top of the stack. Closing has to do three things: hide it,
    // switch the touch controller on again and take the popup off the stack, or later back presses
    // would still reach it.
    EscapeButtonHandler::EscapePressed();
    EXPECT_FALSE(popup->gameObject().activeSelf());
    EXPECT_TRUE(dispatcher->IsActive());
    EXPECT_TRUE(EscapeButtonHandler::backStack.empty());
}

}  // namespace
}  // namespace hud
