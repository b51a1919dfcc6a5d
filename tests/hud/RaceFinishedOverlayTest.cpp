// The results screen as the race scene lays it out: its opening on the game clock, one row per
// car in place order, the header of each mode, the swap to best laps, the tutorial race's form
// and the doubling of the prize.
#include "hud/RaceFinishedOverlay.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>

#include "career/GameLanguage.h"
#include "career/Options.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/render/Material.h"
#include "engine/render/RendererComponent.h"
#include "engine/render/TextMesh.h"
#include "engine/tween/TweenSystem.h"
#include "hud/RaceFinishedPlace.h"
#include "hud/ResultScreens.h"
#include "hud/UIControl.h"
#include "race/GameModeController.h"
#include "rig/ModeRaceRig.h"
#include "setup/Global.h"
#include "support/EngineTest.h"
#include "support/TempFolder.h"

namespace hud {
namespace {

using setup::GameMode;
using setup::Global;

constexpr float kRaceScale = 1.5f;
// Game seconds of one test frame (1/60 s of real time at the race's scale).
constexpr double kFrameSeconds = kRaceScale / 60.0;

class ResultsScreenTest : public EngineTest {
protected:
    ResultsScreenTest() {
        engine.AddSystem(std::make_unique<engine::TweenSystem>());
        engine::Time::SetTimeScale(kRaceScale);
        engine::PlayerPrefs::Open(folder / "prefs.db");
    }
    ~ResultsScreenTest() override { engine::PlayerPrefs::Close(); }

    // A stage race of the mode with that many cars, and its results screen.
    void Race(GameMode mode, int cars, int season = 1, int stage = 0) {
        rig = std::make_unique<ModeRaceRig>(mode, cars, 4);
        Global::raceData->careerStage = setup::CareerStage{season, stage};
        overlay = ResultScreens::BuildRaceFinishedOverlay(nullptr, 0, *rig->ui, {hidden});
    }
    // Runs the game clock on to `seconds` after the screen opened.
    void RunTo(double seconds) {
        while (opened_ + seconds > engine::Time::time() + 1e-9) {
            RunFrames(1);
        }
    }
    void Open() {
        overlay->Toggle(true);
        opened_ = engine::Time::time();
    }

    const RaceFinishedPlace& Row(size_t i) const { return *overlay->places[i]; }
    float RowX(size_t i) const { return Row(i).transform().localPosition().x; }
    float GoldY() const { return overlay->gold->transform().localPosition().y; }
    float CupY(size_t i) const { return overlay->winCups[i]->transform().localPosition().y; }
    int FilledCups() const {
        int shown = 0;
        for (const auto& cup : overlay->winCupsFull) {
            shown += cup->activeSelf() ? 1 : 0;
        }
        return shown;
    }
    std::string Prize() const {
        return overlay->gold->GetComponentInChildren<engine::TextMesh>(true)->text();
    }

    TempFolder folder;
    engine::GameObject* hidden = engine::GameObject::Create("DrivingControls");
    std::unique_ptr<ModeRaceRig> rig;
    RaceFinishedOverlay* overlay = nullptr;

private:
    double opened_ = 0.0;
};

TEST_F(ResultsScreenTest, StartsHiddenAndOpensOnTheGameClockCupsThenPrizeThenRows) {
    Race(GameMode::Duel, 2);
    rig->mode->firstPassed = 3;
    RunFrames(1);
    EXPECT_FALSE(overlay->isShowing());
    Open();
    // Scored and paid at once, before any of the opening moves.
    EXPECT_EQ(overlay->cupsWon, 3);
    EXPECT_EQ(overlay->Num, 300);
    EXPECT_EQ(Global::goldCount, 300);
    EXPECT_EQ(Prize(), "+300");
    EXPECT_FALSE(hidden->activeSelf());
    // The backdrop comes in over the race, from clear to opaque.
    const auto* backdrop = overlay->backdrop->GetComponent<engine::RendererComponent>();
    EXPECT_FLOAT_EQ(backdrop->GetAlpha(), 0.0f);

    // Cups fill at 0.7, 1.2 and 1.7 s, the prize comes down at 2.2 s; the rows wait.
    struct Moment {
        double at;
        int filledCups;
        bool goldLifted;
    };
    const Moment moments[] = {
        {0.05, 0, true}, {0.65, 0, true}, {0.8, 1, true},  {1.15, 1, true},
        {1.3, 2, true},  {1.8, 3, true},  {2.15, 3, true}, {2.65, 3, false},
    };
    for (const Moment& m : moments) {
        RunTo(m.at);
        SCOPED_TRACE(m.at);
        EXPECT_EQ(FilledCups(), m.filledCups);
        EXPECT_EQ(GoldY() == RaceFinishedOverlay::kGoldLiftedY, m.goldLifted);
        EXPECT_EQ(RowX(0), RaceFinishedOverlay::kPlacesOffsideX);
    }
    // The outlines rose one after the other and were all in place by 0.7 s.
    EXPECT_FLOAT_EQ(CupY(2), 0.0f);
    EXPECT_FLOAT_EQ(backdrop->GetAlpha(), 1.0f);

    // The rows slide in from 2.7 s, a tenth of a second apart.
    RunTo(2.8);
    EXPECT_LT(RowX(0), RaceFinishedOverlay::kPlacesOffsideX);
    EXPECT_EQ(RowX(1), RaceFinishedOverlay::kPlacesOffsideX);
    RunTo(3.6);
    EXPECT_NEAR(RowX(0), 0.0f, 1e-5f);
    EXPECT_NEAR(RowX(1), 0.0f, 1e-5f);
    EXPECT_NEAR(GoldY(), 0.0f, 1e-5f);
}

TEST_F(ResultsScreenTest, CupOutlinesRiseFromBelowOneAfterAnother) {
    Race(GameMode::Duel, 2);
    Open();
    EXPECT_FLOAT_EQ(CupY(0), RaceFinishedOverlay::kCupStartY);
    RunTo(0.15);
    EXPECT_GT(CupY(0), CupY(1));
    EXPECT_GT(CupY(1), CupY(2) - 1e-6f);
    RunTo(0.75);
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_NEAR(CupY(i), 0.0f, 1e-5f) << i;
    }
}

TEST_F(ResultsScreenTest, EachResultFillsTheRowOfItsPlaceAndThePlayersRowStandsOut) {
    Race(GameMode::KingOfTheHill, 4, 1, 8);
    // King of the Hill writes its lines in car order, not place order.
    overlay->SetFinished(0, "Nomad", false, "24", "");
    overlay->SetFinished(2, "You", true, "12", "");
    overlay->SetFinished(1, "falcon", false, "20", "");
    overlay->SetFinished(3, "a driver with a very long name", false, "4", "");
    Open();
    EXPECT_EQ(Row(0).nameDisplay->text(), "Nomad");
    EXPECT_EQ(Row(1).nameDisplay->text(), "falcon");
    EXPECT_EQ(Row(2).nameDisplay->text(), "你");
    EXPECT_EQ(Row(2).timeDisplay->text(), "12");
    EXPECT_EQ(Row(3).nameDisplay->text().size(), 16u);
    // The player's place in words, the player's row in the player's colour (alpha kept).
    EXPECT_EQ(Row(2).playerPlace->text(), "第3名");
    const engine::Color tint = Row(2).overlay->sharedMaterial()->color();
    EXPECT_FLOAT_EQ(tint.r, Row(2).playerColor.r);
    EXPECT_FLOAT_EQ(tint.a, 0.88f);
    EXPECT_NE(Row(0).overlay->sharedMaterial()->color().r, Row(2).playerColor.r);
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_TRUE(Row(i).gameObject().activeSelf()) << i;
    }
    // The lines themselves stay in the order they came.
    EXPECT_EQ(overlay->lines()[1].name, "You");
}

TEST_F(ResultsScreenTest, ARaceOfTwoCarsHidesRowsTwoAndThree) {
    Race(GameMode::Duel, 2);
    overlay->SetFinished(0, "You", true, "3", "");
    overlay->SetFinished(1, "Nomad", false, "0", "");
    Open();
    EXPECT_TRUE(Row(0).gameObject().activeSelf());
    EXPECT_TRUE(Row(1).gameObject().activeSelf());
    EXPECT_FALSE(Row(2).gameObject().activeSelf());
    EXPECT_FALSE(Row(3).gameObject().activeSelf());
}

// What each mode ranks by, as its header reads in Chinese (the game's own) and in English.
struct HeaderCase {
    GameMode mode;
    const char* chinese;
    const char* english;
};
constexpr HeaderCase kHeaders[] = {
    {GameMode::None, "时间", "Time"},
    {GameMode::Duel, "第一次通过", "Gates first"},
    {GameMode::Endurance, "行驶距离", "Distance"},
    {GameMode::Domination, "统治时间", "Time in the lead"},
    {GameMode::BestSpeed, "通过速度", "Gate speed"},
    {GameMode::Survival, "地位", "Standing"},
    {GameMode::Findings, "收集的调查结果", "Items found"},
    {GameMode::BestTime, "时间", "Time"},
    {GameMode::Overtake, "剩余时间", "Time left"},
    {GameMode::KingOfTheHill, "收集的点", "Points"},
    {GameMode::LapRace3x, "时间", "Time"},
};

bool PrintableAscii(const std::string& text) {
    return !text.empty() &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= 0x20 && c < 0x7f; });
}

TEST_F(ResultsScreenTest, EveryModesHeaderNamesWhatItRanksByInEitherLanguage) {
    for (const career::GameLanguage language :
         {career::GameLanguage::Chinese, career::GameLanguage::English}) {
        career::Options::SetLanguage(language);
        for (const HeaderCase& c : kHeaders) {
            SCOPED_TRACE(c.chinese);
            Race(c.mode, 2);
            Open();
            const std::string header = overlay->timeLabel->text();
            if (language == career::GameLanguage::Chinese) {
                EXPECT_EQ(header, c.chinese);
            } else {
                EXPECT_EQ(header, c.english);
                EXPECT_TRUE(PrintableAscii(header)) << header;
            }
        }
    }
}

struct SwapCase {
    const char* name;
    career::GameLanguage language;
    const char* bestLaps;
    const char* totals;
    const char* place;  // the player's second place in the caption
    const char* you;
};

class ResultsLanguageTest : public ResultsScreenTest,
                            public testing::WithParamInterface<SwapCase> {};

TEST_P(ResultsLanguageTest, TheRowsFlipToBestLapsAndThePlayersPlaceAndNameReadInTheLanguage) {
    career::Options::SetLanguage(GetParam().language);
    Race(GameMode::None, 2);
    Open();
    // Totals and best laps, for the rows of the race's cars only.
    overlay->SetFinished(0, "Nomad", false, "01:02:03", "00:30:00");
    overlay->SetFinished(1, "You", true, "01:05:00", "00:31:00");
    EXPECT_EQ(overlay->places[0]->playerPlace->text(), GetParam().place);
    EXPECT_EQ(Row(1).nameDisplay->text(), GetParam().you);
    EXPECT_EQ(Row(0).nameDisplay->text(), "Nomad");
    overlay->SwapTimesAction();
    EXPECT_EQ(overlay->timeLabel->text(), GetParam().bestLaps);
    EXPECT_EQ(Row(0).timeDisplay->text(), "00:30:00");
    EXPECT_EQ(Row(1).timeDisplay->text(), "00:31:00");
    EXPECT_TRUE(Row(2).showingTotal);
    overlay->SwapTimesAction();
    EXPECT_EQ(overlay->timeLabel->text(), GetParam().totals);
    EXPECT_EQ(Row(0).timeDisplay->text(), "01:02:03");
}

INSTANTIATE_TEST_SUITE_P(Languages, ResultsLanguageTest,
                         testing::Values(SwapCase{"Chinese", career::GameLanguage::Chinese,
                                                  "最佳圈速", "总时间", "第2名", "你"},
                                         SwapCase{"English", career::GameLanguage::English,
                                                  "Best lap", "Total time", "2nd", "You"}),
                         [](const testing::TestParamInfo<SwapCase>& info) {
                             return std::string(info.param.name);
                         });

TEST_F(ResultsScreenTest, TheTutorialRaceShowsAHundredAndNoRaceAgain) {
    Race(GameMode::None, 1);
    Global::isTrialRace = true;
    Global::raceData->careerStage.reset();
    overlay->SetForTutorial();
    EXPECT_EQ(overlay->raceAgainLabel->text(), "continue");
    EXPECT_FALSE(overlay->backButton->activeSelf());
    Open();
    EXPECT_EQ(Prize(), "+100");
    EXPECT_EQ(overlay->cupsWon, 0);
    EXPECT_EQ(overlay->Num, 0);
    EXPECT_EQ(Global::goldCount, 100);
    EXPECT_FALSE(overlay->raceAgainObj->activeSelf());
    EXPECT_TRUE(overlay->continueObj->activeSelf());
}

TEST_F(ResultsScreenTest, AFreeRaceShowsNoPrizeAndTheOpeningRunsOnce) {
    Race(GameMode::Duel, 2);
    Global::raceData->careerStage.reset();
    Open();
    EXPECT_FALSE(overlay->gold->activeSelf());
    overlay->Toggle(false);
    EXPECT_FALSE(overlay->isShowing());

    // A stage race shown, hidden and shown again pays once.
    Race(GameMode::Duel, 2);
    rig->mode->firstPassed = 2;
    Open();
    overlay->Toggle(false);
    Open();
    EXPECT_EQ(Global::goldCount, 200);
}

TEST_F(ResultsScreenTest, TheDoublingButtonShowsOnlyWithARewardedVideoAndPaysOnItsEnd) {
    Race(GameMode::Duel, 2);
    rig->mode->firstPassed = 2;
    Open();
    EXPECT_FALSE(overlay->DoubleAD->activeSelf());

    std::function<void()> videoWatched;
    RaceFinishedOverlay::rewardedVideo = [&](std::function<void()> onRewarded) {
        videoWatched = std::move(onRewarded);
    };
    Race(GameMode::Duel, 2);
    rig->mode->firstPassed = 2;
    Open();
    EXPECT_TRUE(overlay->DoubleAD->activeSelf());
    EXPECT_EQ(Global::goldCount, 400);
    overlay->Double();
    // Nothing until the video has been watched.
    EXPECT_EQ(Global::goldCount, 400);
    ASSERT_TRUE(videoWatched);
    videoWatched();
    EXPECT_EQ(Global::goldCount, 600);
    EXPECT_EQ(Prize(), "+400");
    EXPECT_FALSE(overlay->DoubleAD->activeSelf());
}

}  // namespace
}  // namespace hud
