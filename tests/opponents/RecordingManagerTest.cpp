// The shipped recordings: the choice among them, the track that picks them, and the
// recordings that ship with the game.
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "RecordingFixture.h"
#include "engine/core/Random.h"
#include "opponents/RecordingManager.h"
#include "opponents/RecordingPlayer.h"
#include "opponents/TrackRecordings.h"

namespace {

using namespace opponents;

// The text carries the name, so a test that gets only a text back can tell which asset it came
// from.
std::vector<TextAsset> Assets(std::initializer_list<const char*> names) {
    std::vector<TextAsset> assets;
    for (const char* name : names) {
        assets.push_back({name, std::string("text of ") + name});
    }
    return assets;
}

class TrackRecordingsTest : public EngineTest {};

TEST_F(TrackRecordingsTest, ThreeDifferentComeFirstAndTheFourthMayRepeatOne) {
    const std::vector<TextAsset> vice = Assets({"Vice1", "Vice2", "Vice3"});
    std::set<std::string> fourths;
    // A new TrackRecordings starts with no names used, and the seed varies the draws, so over the
    // 40 rounds each of the three names is expected to come fourth at least once. That draw finds
    // all three names used and must still return one.
    for (uint64_t seed = 1; seed <= 40; ++seed) {
        engine::Random::InitState(seed);
        TrackRecordings recordings;
        std::set<std::string> firstThree;
        for (int i = 0; i < 3; ++i) {
            firstThree.insert(recordings.GetRandomNotUsed(vice)->name);
        }
        EXPECT_EQ(firstThree.size(), 3u) << "seed " << seed;
        fourths.insert(recordings.GetRandomNotUsed(vice)->name);
        // Four names were drawn but only the latest kRecentNames are kept: the oldest has to drop
        // out, or a longer array would in time run out of unused names.
        EXPECT_EQ(recordings.lastUsedNames.size(), TrackRecordings::kRecentNames);
    }
    // With every one used lately, the draw stands: any of them comes back.
    EXPECT_EQ(fourths.size(), 3u);
}

TEST_F(TrackRecordingsTest, WithMoreThanThreeNoneOfTheLastThreeComesBack) {
    // Five names less the three last used leave two to choose from at each draw, so a repeat is
    // never forced.
    const std::vector<TextAsset> tsunami = Assets({"T1", "T2", "T3", "T4", "T5"});
    TrackRecordings recordings;
    std::vector<std::string> drawn;
    for (int i = 0; i < 200; ++i) {
        drawn.push_back(recordings.GetRandomNotUsed(tsunami)->name);
    }
    for (size_t i = 3; i < drawn.size(); ++i) {
        EXPECT_NE(drawn[i], drawn[i - 1]);
        EXPECT_NE(drawn[i], drawn[i - 2]);
        EXPECT_NE(drawn[i], drawn[i - 3]);
    }
}

TEST_F(TrackRecordingsTest, ANameListedTwiceStillEndsTheDraw) {
    // Four entries are more than the three names the draw avoids, but after the first draw every
    // one of them carries a used name. A draw that repeated until it met an unused name would
    // never return here.
    const std::vector<TextAsset> twice = Assets({"Vice1", "Vice1", "Vice1", "Vice1"});
    TrackRecordings recordings;
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(recordings.GetRandomNotUsed(twice)->name, "Vice1");
    }
    // An empty array has nothing to point to, so callers have to check for null before they use
    // the result.
    EXPECT_EQ(recordings.GetRandomNotUsed({}), nullptr);
}

TEST_F(TrackRecordingsTest, OnlyTheSixOriginalTypesHaveRecordings) {
    TrackRecordings recordings;
    recordings.r18 = Assets({"R181"});
    EXPECT_EQ(recordings.GetRandomForCar(setup::CarModel::R18), "text of R181");
    // Two different reasons give the same empty text: Vice has an array with nothing in it, while
    // Porsche911GT3 has no array at all and ArrayFor returns null.
    EXPECT_EQ(recordings.GetRandomForCar(setup::CarModel::Vice), "");
    EXPECT_EQ(recordings.ArrayFor(setup::CarModel::Porsche911GT3), nullptr);
    EXPECT_EQ(recordings.GetRandomForCar(setup::CarModel::Porsche911GT3), "");
}

class RecordingManagerTest : public opponents::testing::RecordingTest {};

TEST_F(RecordingManagerTest, TheRaceTrackAndDirectionPickTheVariant) {
    auto* manager = engine::GameObject::Create("Manager")->AddComponent<RecordingManager>();
    struct Case {
        setup::TrackInfo::Track track;
        bool reversed;
        TrackRecordings* variant;
    };
    using Track = setup::TrackInfo::Track;
    // Only one variant is filled at a time and it is cleared again below, so picking the wrong
    // track or direction gives an empty text and fails. Desert and Test have no variant and must
    // give an empty text too.
    for (const Case& c : {Case{Track::Monza, false, &manager->monzaNormalRecordings},
                          Case{Track::Monza, true, &manager->monzaRevRecordings},
                          Case{Track::Canyon, false, &manager->canyonNormalRecordings},
                          Case{Track::Canyon, true, &manager->canyonRevRecordings},
                          Case{Track::Country, false, &manager->countryNormalRecordings},
                          Case{Track::Country, true, &manager->countryRevRecordings},
                          Case{Track::Desert, false, nullptr}, Case{Track::Test, true, nullptr}}) {
        SetTrack(c.track, c.reversed);
        if (c.variant != nullptr) {
            c.variant->blaze = Assets({"Blaze1"});
        }
        EXPECT_EQ(manager->GetRandomForCurrentTrack(setup::CarModel::Blaze),
                  c.variant != nullptr ? "text of Blaze1" : "")
            << setup::Global::CurrentTrack()->GetRecordingsFolderName();
        if (c.variant != nullptr) {
            c.variant->blaze.clear();
        }
    }
    // With no race set up there is no current track, and the answer is again the empty text.
    setup::Global::raceData.reset();
    EXPECT_EQ(manager->GetRandomForCurrentTrack(setup::CarModel::Blaze), "");
}

TEST_F(RecordingManagerTest, AMalformedListLeavesTheArraysEmpty) {
    auto* manager = engine::GameObject::Create("Manager")->AddComponent<RecordingManager>();
    // LoadList fails when the list as a whole is unusable: [1, 2] is valid JSON but not an object
    // at the top. Once the top is an object it succeeds, even if every entry inside is left out.
    for (const char* list : {"", "[1, 2]", "{\"monzaNormalRecordings\": ", "nonsense"}) {
        EXPECT_FALSE(manager->LoadList(list)) << list;
    }
    // Entries of the wrong kind and paths that do not load are left out.
    EXPECT_TRUE(manager->LoadList(
        R"({"monzaNormalRecordings": {"vice": [7, "Recordings/Nowhere/Vice1", "../../etc/passwd"],
            "blaze": "not a list"}, "canyonRevRecordings": 3})"));
    EXPECT_TRUE(manager->monzaNormalRecordings.vice.empty());
    EXPECT_TRUE(manager->monzaNormalRecordings.blaze.empty());
}

TEST_F(RecordingManagerTest, EveryShippedVariantAndTypeHasAPlayableRecording) {
    RecordingManager::RegisterAsset();
    RecordingManager::Init();
    RecordingManager* manager = RecordingManager::instance;
    ASSERT_NE(manager, nullptr);
    // Once: a second Init keeps the live one.
    RecordingManager::Init();
    EXPECT_EQ(RecordingManager::instance, manager);

    for (const char* folder :
         {"MonzaNor", "MonzaRev", "CanyonNor", "CanyonRev", "CountryNor", "CountryRev"}) {
        TrackRecordings* variant = manager->ForFolder(folder);
        ASSERT_NE(variant, nullptr) << folder;
        for (setup::CarModel type :
             {setup::CarModel::Bullet, setup::CarModel::Tsunami, setup::CarModel::Blaze,
              setup::CarModel::R18, setup::CarModel::Sunstorm, setup::CarModel::Vice}) {
            // ArrayFor is dereferenced unchecked, which relies on the list above: for a type
            // without recordings it returns null.
            const std::vector<TextAsset>& array = *variant->ArrayFor(type);
            ASSERT_FALSE(array.empty()) << folder << " " << setup::ModelName(type);
            std::set<std::string> names;
            for (const TextAsset& asset : array) {
                names.insert(asset.name);
                const RecordingFile::Result read = RecordingFile::Parse(asset.text);
                ASSERT_TRUE(read.ok()) << folder << "/" << asset.name << ": " << read.error;
                // Enough to start from index 5, and ended as a saved recording is.
                ASSERT_GT(read.snapshots.size(), RecordingPlayer::kMinFileSnapshots);
                // A saved recording holds its last snapshot twice. The size check above also keeps
                // the index size - 2 in range.
                EXPECT_EQ(read.snapshots.back(), read.snapshots[read.snapshots.size() - 2]);
                EXPECT_GT(read.snapshots.back().time, 60.0f) << "a whole lap";
            }
            // A set keeps equal names once, so a smaller count means that a name is listed twice.
            EXPECT_EQ(names.size(), array.size()) << "distinct recordings";
        }
    }
}

}  // namespace
