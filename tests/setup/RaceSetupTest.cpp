/*
 * Checks how a race is put together: car IDs, groups and random cars, track names, the one-cycle
 * shuffle, the choice of opponents, their names and the stored gold and cup counts. The later race
 * tests build on the earlier parts, since opponents come from the player's group and take names
 * from NameManager. Names and counts live in static state, so tests set the base names or open a
 * preferences store before they use them. Checks on random results repeat the draw many times and
 * look at what was collected.
 */
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <string_view>

#include "engine/core/Random.h"
#include "engine/core/Resources.h"
#include "engine/platform/PlayerPrefs.h"
#include "setup/ArrayExtensions.h"
#include "setup/Global.h"
#include "setup/NameManager.h"
#include "setup/RaceData.h"
#include "support/EngineTest.h"

namespace setup {
namespace {

using engine::Random;

// Adds nothing of its own; the base constructor resets process state and seeds the random
// generator, so the draws below repeat from run to run.
class RaceSetupTest : public EngineTest {};

TEST_F(RaceSetupTest, CarIdsAndGroupsMapToModels) {
    struct Case {
        int id;
        CarModel model;
        int group;
    };
    const Case cases[] = {
        {1, CarModel::FordFiesta, 1},   {2, CarModel::Porsche911GT3, 1},
        {3, CarModel::BMW328iE36, 1},   {4, CarModel::AstonMartinV12VantageGT3, 2},
        {9, CarModel::PlymouthCuda, 3}, {11, CarModel::Vice, 4},
        {13, CarModel::AudiR10_1, 5},   {15, CarModel::R18, 5},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CarInfo::GetCarWithID(c.id).model, c.model) << c.id;
        EXPECT_EQ(CarInfo::CarIdOf(c.model), c.id);
        EXPECT_EQ(CarInfo::GroupOf(c.model), c.group);
    }
    // Valid IDs run from 1 to 15. Zero, negatives and anything from 16 up fall back to the model
    // of ID 3 instead of failing.
    for (int bad : {0, -3, 16, 1000}) {
        EXPECT_EQ(CarInfo::GetCarWithID(bad).model, CarModel::BMW328iE36) << bad;
    }
    // Group 0 means the model belongs to no group.
    EXPECT_EQ(CarInfo::GroupOf(CarModel::Bullet), 0);
    EXPECT_EQ(CarInfo::GroupOf(CarModel::Tsunami), 0);
}

TEST_F(RaceSetupTest, RandomCarsStayInTheirRanges) {
    std::set<int> seenAnyGroup;
    // With even draws, 600 rounds give each of the fifteen cars about 40 hits, so a car absent
    // from the set points to a wrong range, not bad luck.
    for (int i = 0; i < 600; ++i) {
        CarInfo any;
        EXPECT_GE(static_cast<int>(any.model), 2);
        EXPECT_LE(static_cast<int>(any.model), 16);
        EXPECT_TRUE(any.skin >= 0 && any.skin <= 3);
        EXPECT_EQ(CarInfo::GroupOf(CarInfo::GetCarFromGroup(4).model), 4);
        seenAnyGroup.insert(CarInfo::CarIdOf(CarInfo::GetCarFromGroup(9).model));
    }
    EXPECT_EQ(seenAnyGroup.size(), 15u);  // an unknown group draws from all fifteen
    // A skin outside 0 to 3 is clamped to the nearer end: 7 becomes 3 and -2 becomes 0, while 2 is
    // kept.
    EXPECT_EQ(CarInfo(CarModel::Vice, 7).skin, 3);
    EXPECT_EQ(CarInfo(CarModel::Vice, -2).skin, 0);
    EXPECT_EQ(CarInfo(CarModel::Vice, 2).skin, 2);
}

TEST_F(RaceSetupTest, LevelNamesMatchExactly) {
    struct Case {
        const char* name;
        TrackInfo::Track track;
    };
    // The last three rows are near misses: wrong case, an empty name and a missing " Track"
    // suffix. Each falls back to Monza, as there is no partial or case-blind matching.
    const Case cases[] = {
        {"Monza Track", TrackInfo::Track::Monza},
        {"Canyon Track", TrackInfo::Track::Canyon},
        {"Country Track", TrackInfo::Track::Country},
        {"Desert", TrackInfo::Track::Desert},
        {"Test Track", TrackInfo::Track::Test},
        {"desert", TrackInfo::Track::Monza},
        {"", TrackInfo::Track::Monza},
        {"Canyon", TrackInfo::Track::Monza},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TrackInfo::LevelNameToTrack(c.name), c.track) << c.name;
    }
    // Round trip from track to level name and back. Because unknown names turn into Monza, a
    // misspelt name for another track would show up here as a mismatch.
    for (int t = 0; t < 5; ++t) {
        TrackInfo info(static_cast<TrackInfo::Track>(t));
        EXPECT_EQ(TrackInfo(info.GetTrackLevelName()).track, info.track);
        EXPECT_EQ(info.lapOverride, -1);
        EXPECT_EQ(info.additionalParam, 0);
    }
    EXPECT_EQ(TrackInfo(TrackInfo::Track::Country, true).GetRecordingsFolderName(), "CountryRev");
    EXPECT_EQ(TrackInfo(TrackInfo::Track::Monza).GetRecordingsFolderName(), "MonzaNor");
    // 42 is no declared track, so this reaches the fallback for values outside the enumeration.
    EXPECT_EQ(TrackInfo(static_cast<TrackInfo::Track>(42)).GetTrackLevelName(), "Monza Track");
}

TEST_F(RaceSetupTest, ShuffleMovesEveryElementInOneCycle) {
    std::vector<int> one{7};
    EXPECT_EQ(ArrayExtensions::Shuffle(one), std::vector<int>{7});
    // Two elements have just one order in which both move, so the result is certain whatever the
    // seed.
    std::vector<int> two{1, 2};
    EXPECT_EQ(ArrayExtensions::Shuffle(two), (std::vector<int>{2, 1}));

    // Of the six orders of three elements, three leave one element in place and one leaves all in
    // place. The two that remain are the single cycles expected below.
    std::set<std::vector<int>> threes;
    for (int i = 0; i < 200; ++i) {
        std::vector<int> v{1, 2, 3};
        threes.insert(ArrayExtensions::Shuffle(v));
    }
    EXPECT_EQ(threes, (std::set<std::vector<int>>{{2, 3, 1}, {3, 1, 2}}));

    // Each value names the next position, so the walk from position 0 returns after as many steps
    // as its cycle is long. For {2, 3, 1} it goes 0, 1, 2, 0: three steps. Six steps for six
    // elements mean one cycle through all of them. The shuffle's return value is dropped, so this
    // also needs v to be changed in place; an untouched 1..6 would return after one step.
    for (int i = 0; i < 100; ++i) {
        std::vector<int> v = RaceData::GetPlaceArray(6);  // 1..6 -> follow 0-based positions
        ArrayExtensions::Shuffle(v);
        int at = 0, steps = 0;
        do {
            at = v[at] - 1;
            ++steps;
        } while (at != 0);
        EXPECT_EQ(steps, 6);
    }
    // An empty list yields an empty result, not a default value that could pass for an element.
    EXPECT_FALSE(ArrayExtensions::GetRandom(std::vector<int>{}));
    EXPECT_EQ(ArrayExtensions::GetRandom(std::vector<int>{5}), 5);
}

TEST_F(RaceSetupTest, OpponentsAreThePlayersGroupMates) {
    NameManager::SetBaseNames({"a", "b", "c", "d", "e", "f"});
    bool thirdPickWasPlayersModel = false;
    // Reseeding for each race makes a failing case repeatable by its seed alone.
    for (uint64_t seed = 1; seed <= 200; ++seed) {
        Random::InitState(seed);
        RaceData race(CarInfo(CarModel::Porsche911GT3, 0), 3);
        ASSERT_EQ(race.carInfos.size(), 4u);
        std::vector<CarModel> opponents;
        for (size_t i = 1; i < 4; ++i) {
            opponents.push_back(race.carInfos[i].model);
            EXPECT_EQ(CarInfo::GroupOf(race.carInfos[i].model), 1);
            EXPECT_FALSE(race.carInfos[i].name.empty());
        }
        EXPECT_EQ(race.carInfos[0].name, "You");
        // Group 1 holds three models, so the player has two mates. Three opponents cover both
        // mates and leave one extra pick, which may be any model of the group, the player's own
        // included.
        EXPECT_GE(std::count(opponents.begin(), opponents.end(), CarModel::FordFiesta), 1);
        EXPECT_GE(std::count(opponents.begin(), opponents.end(), CarModel::BMW328iE36), 1);
        // With three opponents the shuffle never puts the lower-ID mate in slot 1.
        EXPECT_NE(race.carInfos[1].model == CarModel::FordFiesta &&
                      race.carInfos[2].model != CarModel::FordFiesta,
                  true);
        thirdPickWasPlayersModel |=
            std::count(opponents.begin(), opponents.end(), CarModel::Porsche911GT3) == 1;
    }
    EXPECT_TRUE(thirdPickWasPlayersModel);
}

TEST_F(RaceSetupTest, SmallRacesAndFixedOpponents) {
    NameManager::SetBaseNames({"a", "b"});
    RaceData alone(CarInfo(CarModel::Vice, 1), 0);
    ASSERT_EQ(alone.carInfos.size(), 1u);
    EXPECT_EQ(alone.carInfos[0].model, CarModel::Vice);
    EXPECT_EQ(alone.carInfos[0].name, "You");

    RaceData two(CarInfo(CarModel::Vice, 1), 1);
    // A single opponent cannot be moved by the shuffle, so the order before it shows.
    EXPECT_EQ(two.carInfos[1].model, CarModel::Blaze);  // the lower-ID group-mate comes first

    RaceData training(CarInfo(CarModel::Vice, 0), 4);
    training.EqualizeOpponents();
    // Four opponents and the player make five cars, but skins stop at 3, so the fifth car repeats
    // the last skin.
    const int skins[] = {0, 1, 2, 3, 3};
    for (size_t i = 0; i < training.carInfos.size(); ++i) {
        EXPECT_EQ(training.carInfos[i].model, CarModel::Vice);
        EXPECT_EQ(training.carInfos[i].skin, skins[i]);
    }

    RaceData defaults;
    EXPECT_EQ(defaults.carInfos.size(), 4u);
    EXPECT_EQ(defaults.carInfos[0].model, CarModel::Porsche911GT3);
    EXPECT_FALSE(defaults.trackInfo);
    RaceData onTrack(1, TrackInfo(TrackInfo::Track::Desert));
    EXPECT_EQ(onTrack.trackInfo->track, TrackInfo::Track::Desert);
}

TEST_F(RaceSetupTest, NamesAvoidTheLastFiveAndStillEndWithFewNames) {
    NameManager::SetBaseNames({"a", "b", "c", "d", "e", "f", "g"});
    // Mirrors the five latest base names independently of NameManager. Seven names with five of
    // them barred leave two to choose from.
    std::deque<std::string> recent;
    for (int i = 0; i < 300; ++i) {
        NameManager::GetRandomName();
        // The returned name may be decorated, so the plain one is read from the end of the used
        // list.
        std::string base = NameManager::lastUsedNames.back();
        EXPECT_EQ(std::count(recent.begin(), recent.end(), base), 0) << base;
        recent.push_back(base);
        if (recent.size() > 5) {
            recent.pop_front();
        }
    }
    NameManager::Reset();
    // Two names cannot avoid the last five, so the rule has to give way for twenty picks to
    // finish.
    NameManager::SetBaseNames({"solo", "duo"});
    EXPECT_EQ(NameManager::GetRandomNames(20).size(), 20u);  // repeats allowed, no hang
    EXPECT_LE(NameManager::lastUsedNames.size(), 5u);
    NameManager::Reset();
    EXPECT_EQ(NameManager::GetRandomName(), "");
}

TEST_F(RaceSetupTest, DecorationsKeepTheBaseName) {
    std::set<std::string> seen;
    for (int i = 0; i < 2000; ++i) {
        std::string name = NameManager::DecorateName("rocket");
        // Decorations may change the case of letters, so the base name is looked for in a
        // lower-case copy.
        std::string lower = name;
        std::transform(lower.begin(), lower.end(), lower.begin(), ::tolower);
        EXPECT_NE(lower.find("rocket"), std::string::npos) << name;
        seen.insert(name);
    }
    auto any = [&](auto pred) { return std::any_of(seen.begin(), seen.end(), pred); };
    EXPECT_TRUE(any([](const std::string& s) { return s == "rocket"; }));
    EXPECT_TRUE(any([](const std::string& s) { return s == "Rocket"; }));
    EXPECT_TRUE(any([](const std::string& s) { return s == "rockeT"; }));
    // rfind from position 0 can match only at the start, which makes it a prefix test.
    EXPECT_TRUE(any([](const std::string& s) { return s.rfind("xXx", 0) == 0; }));
    EXPECT_TRUE(any([](const std::string& s) { return std::isdigit(s.back()); }));
    // A name in another script is never cut inside a character.
    for (int i = 0; i < 200; ++i) {
        std::string name = NameManager::DecorateName("闪电");
        // Each of these characters takes three bytes in UTF-8, so a change of case or a split
        // applied to single bytes would break the match.
        EXPECT_NE(name.find("闪电"), std::string::npos);
    }
}

TEST_F(RaceSetupTest, RepeatedNamesAreKeptOnceSoPicksEnd) {
    // A names asset the fuzzer made: "\xE9" "c" twice among five names, so once the other
    // four were recent no pick was left and handing out names never ended.
    constexpr char kFound[] =
        "ap[x\r\nblit:\n\n\xE9"
        "c\n\n\xE9"
        "ct:\n\n\xE9"
        "c\n\n\xE9"
        "c@\xE7\xE7\xE7\xE7\xE7\xE7\x89\x8D"
        "\x90\xF5\xE5"
        "A\xA0,\x00\x00\x00\x00\x00\x00\x00re@\xE7\xE7\xE7\xE7\xE7\xE7\x89\x8D\x90\xF5\xE5"
        "A\xA0,\x00\x00\x00\x00\x00\x00\x00ree\n";
    // The explicit length keeps the zero bytes inside the data and drops only the closing
    // terminator. The literal is split after \xE9 because a following c would be read as another
    // hex digit of the escape.
    NameManager::SetBaseNames(
        NameManager::ReadNames(std::string_view(kFound, sizeof kFound - 1), "names"));
    const std::set<std::string> distinct(NameManager::baseNames.begin(),
                                         NameManager::baseNames.end());
    ASSERT_EQ(NameManager::baseNames.size(), 5u);
    ASSERT_EQ(distinct.size(), 5u);
    const std::string replacement = "\xEF\xBF\xBD";           // U+FFFD
    EXPECT_EQ(NameManager::baseNames[2], replacement + "c");  // where it first was
    EXPECT_EQ(NameManager::GetRandomNames(12).size(), 12u);
}

TEST_F(RaceSetupTest, NamesAssetLoadsOneNamePerLine) {
    NameManager::Init();
    EXPECT_GE(NameManager::baseNames.size(), 20u);
    for (const std::string& n : NameManager::baseNames) {
        EXPECT_FALSE(n.empty());
        // A file with CRLF line ends would otherwise leave a carriage return at the end of each
        // name.
        EXPECT_EQ(n.find('\r'), std::string::npos);
    }
}

// Gives each test a preferences store in a temporary folder of its own, so stored counts do not
// carry over between tests.
class GlobalStatsTest : public RaceSetupTest {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/cs-race-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir_ = pattern;
        engine::PlayerPrefs::Open(dir_ / "prefs.db");
    }
    void TearDown() override {
        // The store is closed first so that it is no longer in use when its folder is deleted.
        engine::PlayerPrefs::Close();
        std::filesystem::remove_all(dir_);
    }
    std::filesystem::path dir_;
};

TEST_F(GlobalStatsTest, MoneyAndCupsNeverGoBelowZeroAndAreStored) {
    // Stored before InitStats, which reads it; the cup count is left unset and so starts at 0.
    engine::PlayerPrefs::SetInt("GoldCount", 120);
    Global::InitStats();
    EXPECT_EQ(Global::goldCount, 120);
    EXPECT_EQ(Global::cupCount, 0);

    // 120 - 500 would be -380; the count stops at 0.
    Global::ChangeGoldCount(-500);
    EXPECT_EQ(Global::goldCount, 0);
    Global::ChangeCupCount(3);
    engine::PlayerPrefs::Close();  // reopen: what was changed is on disk
    engine::PlayerPrefs::Open(dir_ / "prefs.db");
    // The default of -1 tells a stored 0 from a key that was never written.
    EXPECT_EQ(engine::PlayerPrefs::GetInt("GoldCount", -1), 0);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("CupCount", -1), 3);
}

}  // namespace
}  // namespace setup
