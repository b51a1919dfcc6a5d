/*
 * Checks the career's stage list from the shipped file through to the mode table that gives a
 * stage its rules. The first tests load the real catalogue and compare it with expected tables,
 * then probe its bounds and a missing file. The damage cases take the same file, change one piece
 * of text and expect Parse to throw an error naming both file and fault. The last test checks
 * ModeRules directly, whose pairing of track and parameter with a mode the stages depend on.
 */
#include "race/StageCatalogue.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "engine/core/Resources.h"
#include "race/modes/ModeRules.h"
#include "support/EngineTest.h"
#include "support/TempFolder.h"

namespace race {
namespace {

using setup::GameMode;
using setup::TrackInfo;
using setup::TrackSelectInfo;

using Track = TrackInfo::Track;

class StageCatalogueTest : public EngineTest {};

TEST_F(StageCatalogueTest, TheGamesStagesPlayModeByStageNumberInFourTiers) {
    const StageCatalogue catalogue = StageCatalogue::Load();
    // These three tables are indexed by stage number and hold for all five seasons; only direction
    // and name may differ between seasons.
    const Track tracks[] = {Track::Country, Track::Monza,  Track::Country, Track::Monza,
                            Track::Country, Track::Monza,  Track::Canyon,  Track::Country,
                            Track::Monza,   Track::Country};
    const int params[] = {1, 1, 2, 2, 3, 3, 1, 4, 4, 5};
    const int tiers[] = {1, 1, 1, 2, 2, 2, 3, 3, 4, 4};
    for (int season = 1; season <= 5; ++season) {
        ASSERT_EQ(catalogue.Season(season).size(), 10u);
        for (int k = 0; k < 10; ++k) {
            SCOPED_TRACE(testing::Message() << "season " << season << ", stage " << k);
            const TrackSelectInfo& stage = catalogue.Season(season)[k];
            EXPECT_EQ(stage.selectedTrackNum, k);
            // Stage numbers start at 0 but stage modes start at enumeration value 1, so stage 7
            // plays the mode with value 8.
            EXPECT_EQ(stage.gameMode, static_cast<GameMode>(k + 1));
            EXPECT_EQ(stage.track, tracks[k]);
            EXPECT_EQ(stage.additionalParam, params[k]);
            EXPECT_EQ(stage.tierNum, tiers[k]);
            EXPECT_EQ(stage.isReverse, season == 2 || season == 4);
            EXPECT_FALSE(stage.displayName.empty());
        }
    }
    EXPECT_EQ(catalogue.Find(1, 0)->displayName, "乡村对决");
    EXPECT_EQ(catalogue.Find(2, 9)->displayName, "逆向乡村三圈赛");
    // Tier sizes 3, 3, 2, 2 put stages 0-2 in tier 1, 3-5 in tier 2 and 6-7 in tier 3, so tier 3
    // starts at stage 6.
    ASSERT_EQ(catalogue.Tier(3, 3).size(), 2u);
    EXPECT_EQ(catalogue.Tier(3, 3)[0].selectedTrackNum, 6);
}

TEST_F(StageCatalogueTest, SeasonsAndStagesOutsideTheCareerAreEmpty) {
    const StageCatalogue catalogue = StageCatalogue::Load();
    EXPECT_TRUE(catalogue.Season(0).empty());
    EXPECT_TRUE(catalogue.Season(6).empty());
    EXPECT_TRUE(catalogue.Tier(1, 5).empty());
    // Stages run from 0 to 9, so 10 and -1 are the nearest numbers outside on either side.
    EXPECT_EQ(catalogue.Find(1, 10), nullptr);
    EXPECT_EQ(catalogue.Find(1, -1), nullptr);
    EXPECT_EQ(catalogue.Find(7, 0), nullptr);
}

TEST_F(StageCatalogueTest, AMissingFileIsAnErrorNamingIt) {
    TempFolder empty;
    engine::Resources::SetAssetsDir(empty.Path());
    try {
        StageCatalogue::Load();
        // Reached only when Load returns without throwing; without it the test would pass on a
        // missing error.
        ADD_FAILURE() << "loaded without a file";
    } catch (const StageCatalogue::Error& error) {
        EXPECT_NE(std::string(error.what()).find((empty / "Career/Stages.json").string()),
                  std::string::npos)
            << error.what();
    }
}

// The committed file with one change, and what the error must say.
struct DamageCase {
    const char* name;
    // Must match the committed file's text exactly, spacing included; the first match is the one
    // replaced.
    std::string from;
    std::string to;
    std::string reason;
};

// GoogleTest finds this by argument-dependent lookup and shows the case's name when reporting the
// parameter.
void PrintTo(const DamageCase& c, std::ostream* os) {
    *os << c.name;
}

class StageCatalogueDamageTest : public EngineTest,
                                 public testing::WithParamInterface<DamageCase> {};

TEST_P(StageCatalogueDamageTest, IsRefusedNamingTheFileAndTheFault) {
    const DamageCase& c = GetParam();
    std::string text = engine::Resources::LoadText(StageCatalogue::resourcePath).value();
    const size_t at = text.find(c.from);
    // Stops the case if the file no longer holds the text; replacing at npos would throw
    // std::out_of_range instead of explaining.
    ASSERT_NE(at, std::string::npos) << c.from;
    text.replace(at, c.from.size(), c.to);
    try {
        StageCatalogue::Parse(text, "Stages.json");
        ADD_FAILURE() << "accepted";
    } catch (const StageCatalogue::Error& error) {
        const std::string message = error.what();
        EXPECT_NE(message.find("Stages.json"), std::string::npos) << message;
        EXPECT_NE(message.find(c.reason), std::string::npos) << message;
    }
}

// Several cases keep the rest of the file plausible so that one check alone can refuse it. Sizes
// 4, 4, 2 still add up to 10, leaving only the count of tiers wrong. The parameter 4294967297 is
// 2^32 + 1, which would wrap to the valid 1 in a 32-bit int. Domination with parameter 2 is a
// matching pair on stage 0's track, so only its position is at fault.
INSTANTIATE_TEST_SUITE_P(
    Cases, StageCatalogueDamageTest,
    testing::Values(
        DamageCase{"cut short", "\"seasons\"", "\"seasons", "not valid JSON"},
        DamageCase{"another format", "\"format\": 1", "\"format\": 2", "unknown format"},
        DamageCase{"tiers of nine stages", "[3, 3, 2, 2]", "[3, 3, 2, 1]", "hold 9 stages"},
        DamageCase{"three tiers", "[3, 3, 2, 2]", "[4, 4, 2]", "4 tier sizes"},
        // Found by fuzzing: a size beyond an int wrapped on conversion, then asked for more
        // stages than a vector can hold.
        DamageCase{"a tier size beyond an int", "[3, 3, 2, 2]",
                   "[3, 3, -99990052631804, -99199999999999999999]",
                   "tier 3's size is out of range"},
        DamageCase{"a parameter beyond an int", R"("param": 1, "mode": "Duel")",
                   R"("param": 4294967297, "mode": "Duel")", "\"param\" is out of range"},
        DamageCase{"a season out of order", "\"season\": 2", "\"season\": 3", "is not season 2"},
        DamageCase{"a stage missing",
                   "\"mode\": \"KingOfTheHill\"},\n        {\"name\": \"乡村三圈赛\", "
                   "\"track\": \"Country\", \"reversed\": false, \"param\": 5, "
                   "\"mode\": \"LapRace3x\"}",
                   "\"mode\": \"KingOfTheHill\"}", "must list 10 stages"},
        DamageCase{"an unknown track", R"("track": "Canyon")", R"("track": "Dunes")",
                   "unknown track \"Dunes\""},
        DamageCase{"a parameter that plays another mode", R"("param": 2, "mode": "BestSpeed")",
                   R"("param": 3, "mode": "BestSpeed")", "does not play BestSpeed"},
        DamageCase{"stages in the wrong order", R"("param": 1, "mode": "Duel")",
                   R"("param": 2, "mode": "Domination")", "season 1, stage 0 must play Duel"},
        DamageCase{"an unknown mode", R"("mode": "Duel")", R"("mode": "Drift")",
                   "unknown game mode \"Drift\""},
        DamageCase{"direction not a flag", R"("reversed": false)", R"("reversed": 0)",
                   "\"reversed\" is not true or false"},
        DamageCase{"no name", R"("name": "乡村对决", )", "", "has no \"name\""}));

TEST(ModeTableTest, AStageParameterPlaysAModeOnlyOnItsTrackAndEveryModeHasItsRow) {
    const ModeRules* overtake = ModeRules::ForStage(Track::Country, 4);
    ASSERT_NE(overtake, nullptr);
    EXPECT_EQ(overtake->mode(), GameMode::Overtake);
    EXPECT_EQ(overtake->stage()->cars, 4);
    // Parameters count per track: Canyon has only 1, and Monza stops at 4 although Country reaches
    // 5.
    EXPECT_EQ(ModeRules::ForStage(Track::Canyon, 4), nullptr);
    EXPECT_EQ(ModeRules::ForStage(Track::Monza, 5), nullptr);
    EXPECT_EQ(ModeRules::ForStage(Track::Desert, 1), nullptr);
    EXPECT_EQ(ModeRules::ForStage(Track::Canyon, 1)->mode(), GameMode::BestTime);
    // The table's rows stand in enumeration order, and each name reads back as its mode.
    const auto all = ModeRules::All();
    for (size_t i = 0; i < all.size(); ++i) {
        EXPECT_EQ(static_cast<size_t>(all[i]->mode()), i);
        // Compares addresses, so looking up by name or by mode must return the very row in the
        // table, not an equal copy.
        EXPECT_EQ(ModeRules::Named(all[i]->name()), all[i]);
        EXPECT_EQ(&ModeRules::For(all[i]->mode()), all[i]);
    }
    EXPECT_EQ(ModeRules::Named("Drift"), nullptr);
    // A value outside the enumeration falls back to the first row, so For can return a reference
    // for it, whereas Named reports an unknown name with null.
    EXPECT_EQ(&ModeRules::For(static_cast<GameMode>(42)), all[0]);
}

}  // namespace
}  // namespace race
