// The career's records as the race set-up uses them: loaded at start-up, money taken for a
// purchase, cups moved by a stage record, finishes put into the statistics.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "career/Options.h"
#include "career/PlayerData.h"
#include "career/PlayerStats.h"
#include "career/SeasonLockRule.h"
#include "career/SecurePrefs.h"
#include "career/StageCupRecord.h"
#include "engine/audio/AudioBus.h"
#include "engine/audio/AudioListener.h"
#include "engine/platform/DeviceInfo.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/platform/PreferenceStore.h"
#include "setup/Global.h"
#include "setup/NameManager.h"
#include "setup/RaceData.h"
#include "setup/RaceStatistics.h"
#include "support/EngineTest.h"
#include "support/TempFolder.h"

namespace setup {
namespace {

using career::PlayerData;
using career::PlayerStats;
using engine::PlayerPrefs;

// Opens a real preference file in a scratch folder, so that tests can reopen it as a new run
// would, or read it separately to see what was saved.
class CareerSetupTest : public EngineTest {
protected:
    CareerSetupTest() { PlayerPrefs::Open(file_); }
    // Audio listener and device state are process-wide and would otherwise carry over into the
    // next test.
    ~CareerSetupTest() override {
        PlayerPrefs::Close();
        engine::AudioListener::ResetState();
        engine::DeviceInfo::Reset();
    }
    // Closes and reopens the file but leaves the values held in static members as they are; a test
    // that imitates a new run has to reset those as well.
    void Restart() {
        PlayerPrefs::Close();
        PlayerPrefs::Open(file_);
    }
    // Opens a second store on the same file, so a check sees what has reached the file and not
    // what the live store holds in memory.
    std::unique_ptr<engine::PreferenceStore> OnDisk() const {
        return engine::PreferenceStore::Open(file_);
    }

    TempFolder folder_;
    // Built from folder_, which must stay declared above it because members are initialized in
    // declaration order.
    const std::filesystem::path file_ = folder_ / "prefs.db";
};

TEST_F(CareerSetupTest, InitOnAFreshInstallGivesTheTutorialProfileAndDefaults) {
    engine::DeviceInfo::SetMotionSensors(true, false);
    // Checked before Init so that the 1 seen afterwards is known to come from loading the profile.
    EXPECT_EQ(PlayerData::trainingRaces, 0) << "no training race before a profile is loaded";
    Global::Init();
    EXPECT_EQ(PlayerData::trainingRaces, 1);
    EXPECT_EQ(PlayerData::name, "You");
    EXPECT_TRUE(career::Options::SteeringWithGyro());
    EXPECT_FLOAT_EQ(engine::AudioBuses::Volume(engine::AudioBus::Music), 0.75f);
    EXPECT_FALSE(NameManager::baseNames.empty());
    // The missing statistics record is written as zeros at once, the profile only when saved.
    EXPECT_EQ(career::SecurePrefs::GetString("PlayerStats"),
              "0.0.0.0.0.0;0.0.0.0,0.0.0.0,0.0.0.0,0.0.0.0,0.0.0.0,0.0.0.0;0");
    EXPECT_FALSE(PlayerPrefs::HasKey("Player"));
    EXPECT_EQ(Global::goldCount, 0);
}

TEST_F(CareerSetupTest, InitLoadsWhatTheLastRunStored) {
    PlayerData::Reset();
    // A fresh install ends Init with 1 training race, so finding 0 after the restart shows that
    // the stored profile was used and not the tutorial one.
    PlayerData::trainingRaces = 0;
    ASSERT_TRUE(PlayerData::SetNick("赛车手"));
    PlayerStats::SetNewMaxSpeed(188);
    PlayerStats::Save();
    PlayerPrefs::SetFloat("OptionsSoundVol", 0.4f);
    PlayerPrefs::SetInt("SteeringMethod", 0);
    PlayerPrefs::SetInt("GoldCount", 1234);
    PlayerPrefs::SetInt("CupCount", 17);
    Restart();
    // Without this the values set above could still be in memory and meet the checks below, even
    // if Init loaded nothing.
    EngineTest::ResetProcessState();

    Global::Init();
    EXPECT_EQ(PlayerData::name, "赛车手");
    EXPECT_EQ(PlayerData::trainingRaces, 0);
    EXPECT_EQ(PlayerStats::maxSpeed, 188);
    EXPECT_FLOAT_EQ(career::Options::SoundVolume(), 0.4f);
    EXPECT_FALSE(career::Options::SteeringWithGyro());
    EXPECT_EQ(Global::goldCount, 1234);
    EXPECT_EQ(Global::cupCount, 17);
    // The generated names of a race now start with the player's.
    RaceData race(CarInfo(CarModel::Vice, 1), 3);
    // The player's car comes first in a race, so entry 0 carries the loaded name.
    EXPECT_EQ(race.carInfos[0].name, "赛车手");
}

// The rule stores the open flag and says what it costs; the money goes through Global, whose
// save writes the flag and the new balance in the same transaction.
TEST_F(CareerSetupTest, BuyingASeasonTakesItsPriceAfterTheUnlock) {
    struct Case {
        int money;
        bool bought;
        int moneyAfter;
    };
    // The price is 4550. Exactly that much leaves 0, one less is refused and stays at 4549, and
    // 5000 leaves 450.
    for (const Case& c : {Case{4550, true, 0}, Case{4549, false, 4549}, Case{5000, true, 450}}) {
        SCOPED_TRACE(c.money);
        // Removes the unlock flag stored by the case before; with it still there, the season would
        // not start locked and the ASSERT below would stop the test.
        PlayerPrefs::DeleteAll();
        Global::goldCount = c.money;
        Global::cupCount = 0;
        career::SeasonLockRule season(2);
        ASSERT_TRUE(season.Init(Global::cupCount).isLocked);
        const career::UnlockDecision decision = season.TryPerformUnlock(Global::goldCount);
        EXPECT_EQ(decision.outcome == career::UnlockOutcome::Unlocked, c.bought);
        // Called after a refusal too, where goldToTake has to be 0 for the balance to stay the
        // same. The balance was set directly in memory, so this call is also what brings it to the
        // file.
        Global::ChangeGoldCount(-decision.goldToTake);
        EXPECT_EQ(Global::goldCount, c.moneyAfter);
        // The default of -1 tells a missing key from the balance of 0 that the first case stores.
        EXPECT_EQ(OnDisk()->GetInt("GoldCount", -1), c.moneyAfter);
        EXPECT_EQ(OnDisk()->GetInt("S02_Lock"), c.bought ? 1 : 0);
    }
}

TEST_F(CareerSetupTest, ImprovingAStageMovesTheCupTotalFromTheOldRecordToTheNew) {
    Global::cupCount = 5;
    // Raise keeps the better result of season 1, stage 4 and returns the old and the new record.
    // Taking off the old one before adding the new keeps a stage from counting twice: going from 1
    // to 3 turns a total of 6 into 6 - 1 + 3 = 8, not 9.
    const auto race = [](int cupsWon) {
        const career::StageCupRecord::Change change = career::StageCupRecord::Raise(1, 4, cupsWon);
        if (change.Raised()) {
            Global::ChangeCupCount(-change.previous);
            Global::ChangeCupCount(change.record);
        }
    };
    race(1);
    EXPECT_EQ(Global::cupCount, 6);
    race(3);  // bronze to gold
    EXPECT_EQ(Global::cupCount, 8);
    race(2);  // worse: nothing changes
    EXPECT_EQ(Global::cupCount, 8);
    EXPECT_EQ(OnDisk()->GetInt("Season1Stage4Cup"), 3);
}

struct TrackSlotCase {
    const char* name;
    TrackInfo::Track track;
    bool reversed;
    PlayerStats::TrackSlot slot;
};

// gtest finds this by argument-dependent lookup, so it must stay in the namespace of
// TrackSlotCase. It makes a failure show the case's name instead of the raw bytes of the struct.
void PrintTo(const TrackSlotCase& c, std::ostream* os) {
    *os << c.name;
}

class TrackSlotTest : public testing::TestWithParam<TrackSlotCase> {};

TEST_P(TrackSlotTest, EachTrackAndDirectionHasItsSlot) {
    EXPECT_EQ(RaceStatistics::TrackSlot(GetParam().track, GetParam().reversed), GetParam().slot);
}

using Track = TrackInfo::Track;
using Slot = PlayerStats::TrackSlot;

// The last two cases cover tracks without a slot of their own. They fall back to Monza, and the
// direction is dropped: Test reversed goes to Monza, not to MonzaReversed. The case names contain
// spaces, which gtest does not allow in test names, so no name generator is passed.
INSTANTIATE_TEST_SUITE_P(
    Cases, TrackSlotTest,
    testing::Values(TrackSlotCase{"Monza", Track::Monza, false, Slot::Monza},
                    TrackSlotCase{"Monza reversed", Track::Monza, true, Slot::MonzaReversed},
                    TrackSlotCase{"Canyon", Track::Canyon, false, Slot::Canyon},
                    TrackSlotCase{"Canyon reversed", Track::Canyon, true, Slot::CanyonReversed},
                    TrackSlotCase{"Country", Track::Country, false, Slot::Country},
                    TrackSlotCase{"Country reversed", Track::Country, true, Slot::CountryReversed},
                    TrackSlotCase{"Desert counts as Monza", Track::Desert, false, Slot::Monza},
                    TrackSlotCase{"Test reversed counts as Monza", Track::Test, true,
                                  Slot::Monza}));

TEST_F(CareerSetupTest, AFinishCountsTheCarTheTrackAndTheSpeed) {
    using Car = PlayerStats::CarSlot;
    // The first six models each map to the slot of the same name, and the last two are counted
    // under Blaze.
    const std::pair<CarModel, Car> slots[] = {
        {CarModel::Blaze, Car::Blaze},     {CarModel::Bullet, Car::Bullet},
        {CarModel::R18, Car::R18},         {CarModel::Sunstorm, Car::Sunstorm},
        {CarModel::Tsunami, Car::Tsunami}, {CarModel::Vice, Car::Vice},
        {CarModel::AudiR10_1, Car::Blaze}, {CarModel::Porsche911GT3, Car::Blaze},
    };
    for (const auto& [model, slot] : slots) {
        EXPECT_EQ(RaceStatistics::CarSlot(model), slot) << static_cast<int>(model);
    }

    // Desert adds to the Monza slot, the first number of the record, and Country reversed adds to
    // the sixth. Both finishes use the same car, which gives the 2 in the fourth car group.
    TrackInfo desert(Track::Desert);
    RaceStatistics::RecordPlayerFinish(CarInfo(CarModel::Sunstorm, 2), desert, 210);
    TrackInfo country(Track::Country, true);
    RaceStatistics::RecordPlayerFinish(CarInfo(CarModel::Sunstorm, 2), country, 150);
    // The record ends with the 150 of the second finish, although the desert finish was made at
    // 210.
    EXPECT_EQ(career::SecurePrefs::GetString("PlayerStats"),
              "1.0.0.0.0.1;0.0.0.0,0.0.0.0,0.0.0.0,0.0.2.0,0.0.0.0,0.0.0.0;150");
}

}  // namespace
}  // namespace setup
