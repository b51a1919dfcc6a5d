/*
 * Follows the player's profile between its static fields in memory and one text record in the
 * preference store, kept next to its digest. Load checks the digest, splits the record and fills
 * the fields, or falls back to the defaults as a whole if anything is wrong. Save writes record
 * and digest together. The tests set up the store or the fields, run one of these, and then look
 * at the other side, using OnDisk where it matters that the value has really reached the file.
 */
#include "career/PlayerData.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

#include "CareerTest.h"
#include "career/Hasher.h"
#include "career/SecurePrefs.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/platform/support/FaultyVfs.h"
#include "support/NamedCases.h"

namespace {

using career::PlayerData;
using career::SecurePrefs;
using engine::PlayerPrefs;

// The fields in order are name, last car, fifteen skin digits, a reserved number, the name again,
// training races left, and 1 or 0 for signed in to the game service.
constexpr const char* kDefaultRecord = "You;0;000000000000000;0;You;1;0";

// Turns a string of digits into skin numbers, one per character. Missing digits stay 0, so ""
// gives fifteen zeros, and digits past the fifteenth are ignored.
std::array<int, 15> Skins(const char* digits) {
    std::array<int, 15> skins{};
    for (size_t i = 0; digits[i] != '\0' && i < skins.size(); ++i) {
        skins[i] = digits[i] - '0';
    }
    return skins;
}

class PlayerDataTest : public CareerTest {};

TEST_F(PlayerDataTest, ThePlayerStartsWithoutATrainingRaceUntilAProfileIsLoaded) {
    EXPECT_EQ(PlayerData::trainingRaces, 0);
    EXPECT_EQ(PlayerData::name, "You");
}

TEST_F(PlayerDataTest, AFreshInstallLoadsTheDefaultsWithOneTrainingRace) {
    // Shows that Load overwrites what is in memory even when the store has no record.
    PlayerData::name = "Leftover";
    PlayerData::Load();
    EXPECT_EQ(PlayerData::name, "You");
    EXPECT_EQ(PlayerData::trainingRaces, 1);
    EXPECT_EQ(PlayerData::lastPlayedCarNum, 0);
    EXPECT_EQ(PlayerData::lastPlayerCarSkinNums, Skins(""));
    EXPECT_FALSE(PlayerData::loggedWithGameService);
    // Loading does not write; the defaults are written by the first save.
    EXPECT_FALSE(PlayerPrefs::HasKey("Player"));
    ASSERT_TRUE(PlayerData::Save());
    EXPECT_EQ(OnDisk()->GetString("Player"), kDefaultRecord);
    EXPECT_EQ(OnDisk()->GetString("PlayerSHAsh"), career::Hasher::HashPrefs(kDefaultRecord));
}

struct RecordCase {
    const char* name;
    std::string record;
    std::string expectedName;
    int expectedCarNum;
    const char* expectedSkins;
    int expectedTraining;
    bool expectedLogged;
};

// Feeds hand-written records to Load, both well-formed ones and ones that cannot be parsed.
class PlayerDataRecordTest : public CareerTest, public testing::WithParamInterface<RecordCase> {};

TEST_P(PlayerDataRecordTest, LoadsTheStoredRecord) {
    const RecordCase& c = GetParam();
    // SecurePrefs stores a matching digest too, so the record passes that check and the outcome
    // depends on the parsing alone.
    SecurePrefs::SetString("Player", c.record);
    PlayerData::Load();
    EXPECT_EQ(PlayerData::name, c.expectedName);
    EXPECT_EQ(PlayerData::lastPlayedCarNum, c.expectedCarNum);
    EXPECT_EQ(PlayerData::lastPlayerCarSkinNums, Skins(c.expectedSkins));
    EXPECT_EQ(PlayerData::trainingRaces, c.expectedTraining);
    EXPECT_EQ(PlayerData::loggedWithGameService, c.expectedLogged);
}

// The skin field may have the wrong length without spoiling the record: fourteen digits gain a
// trailing 0, and a sixteenth is dropped. A missing field or text in a number field is a failure,
// and then even a name that was read correctly gives way to "You".
INSTANTIATE_TEST_SUITE_P(
    Cases, PlayerDataRecordTest,
    testing::Values(
        RecordCase{"a full record", "Ada;2;012301230123012;0;Ada;0;1", "Ada", 2, "012301230123012",
                   0, true},
        RecordCase{"fourteen skins pad the fifteenth with 0", "Ada;1;12312312312312;0;Ada;0;0",
                   "Ada", 1, "123123123123120", 0, false},
        RecordCase{"sixteen skins drop the last", "Ada;1;3333333333333339;0;Ada;0;0", "Ada", 1,
                   "333333333333333", 0, false},
        RecordCase{"the second name wins", "Old;0;000000000000000;0;车手;0;0", "车手", 0, "", 0,
                   false},
        RecordCase{"logged only as 1", "Ada;0;000000000000000;0;Ada;2;2", "Ada", 0, "", 2, false},
        RecordCase{"fields after the seventh are ignored", "Ada;0;0;0;Ada;0;1;extra", "Ada", 0, "",
                   0, true},
        // Every failure falls back to the defaults, fields read before it included.
        RecordCase{"a missing field", "Ada;2;012301230123012;0;Ada;0", "You", 0, "", 1, false},
        RecordCase{"a car number that is not a number", "Ada;two;0;0;Ada;0;0", "You", 0, "", 1,
                   false},
        RecordCase{"a reserved field that is not a number", "Ada;2;0;x;Ada;0;0", "You", 0, "", 1,
                   false},
        RecordCase{"training races that are not a number", "Ada;2;0;0;Ada;1.5;0", "You", 0, "", 1,
                   false}));

TEST_F(PlayerDataTest, ADamagedRecordLoadsTheDefaultsAndIsRemoved) {
    SecurePrefs::SetString("Player", "Ada;2;012301230123012;0;Ada;0;1");
    // Writes past SecurePrefs, so the digest of the earlier text stays behind and no longer
    // matches. The record is still well-formed; only the digest can give it away.
    PlayerPrefs::SetString("Player", "Ada;2;012301230123012;0;Ada;0;9");
    PlayerData::Load();
    EXPECT_EQ(PlayerData::name, "You");
    EXPECT_EQ(PlayerData::trainingRaces, 1);
    // Record and digest go together; one left without the other would fail the next check as well.
    EXPECT_FALSE(PlayerPrefs::HasKey("Player"));
    EXPECT_FALSE(PlayerPrefs::HasKey("PlayerSHAsh"));
}

TEST_F(PlayerDataTest, ASavedProfileIsOnDiskAtOnceAndLoadsAfterARestart) {
    PlayerData::Load();
    PlayerData::lastPlayedCarNum = 2;
    PlayerData::lastPlayerCarSkinNums = Skins("012301230123012");
    PlayerData::trainingRaces = 0;
    // SetNick saves the whole profile, so the fields assigned above reach the disk with it.
    ASSERT_TRUE(PlayerData::SetNick("赛车手"));
    EXPECT_EQ(OnDisk()->GetString("Player"), "赛车手;2;012301230123012;0;赛车手;0;0");

    // Clears the fields in memory, so that what Load brings back can only have come from the file.
    PlayerData::Reset();
    Restart();
    PlayerData::Load();
    EXPECT_EQ(PlayerData::name, "赛车手");
    EXPECT_EQ(PlayerData::lastPlayedCarNum, 2);
    EXPECT_EQ(PlayerData::lastPlayerCarSkinNums, Skins("012301230123012"));
    EXPECT_EQ(PlayerData::trainingRaces, 0);
}

// A ";" would split the record; it is kept as the full-width "；" in memory and on disk.
TEST_F(PlayerDataTest, ANickWithSemicolonsKeepsTheRestOfTheProfile) {
    PlayerData::Load();
    PlayerData::trainingRaces = 0;
    ASSERT_TRUE(PlayerData::SetNick(";Ada;;Lee;"));
    EXPECT_EQ(PlayerData::name, "；Ada；；Lee；");
    Restart();
    PlayerData::Load();
    EXPECT_EQ(PlayerData::name, "；Ada；；Lee；");
    EXPECT_EQ(PlayerData::trainingRaces, 0);
}

TEST_F(PlayerDataTest, SkinsOutsideOneDigitAreStoredAsTheFirstPaint) {
    PlayerData::Load();
    // Each skin takes exactly one character in the record. Written out as they are, 12 and -1
    // would take two and shift the skins after them, so both become 0 and "123456789000000" is
    // stored as "100456789000000".
    PlayerData::lastPlayerCarSkinNums = Skins("123456789000000");
    PlayerData::lastPlayerCarSkinNums[1] = 12;
    PlayerData::lastPlayerCarSkinNums[2] = -1;
    ASSERT_TRUE(PlayerData::Save());
    EXPECT_EQ(OnDisk()->GetString("Player"), "You;0;100456789000000;0;You;1;0");
}

TEST_F(PlayerDataTest, SigningInIsSavedOnce) {
    PlayerData::Load();
    PlayerData::LoggedWithGameService();
    EXPECT_EQ(OnDisk()->GetString("Player"), "You;0;000000000000000;0;You;1;1");
    // A marker for a second write: if the repeated call saved again, this name would turn up in
    // the file.
    PlayerData::name = "Unsaved";
    PlayerData::LoggedWithGameService();
    EXPECT_EQ(OnDisk()->GetString("Player"), "You;0;000000000000000;0;You;1;1");
}

// A save the disk refuses reports failure and leaves the last saved profile, digest and all,
// in the file; the next save that goes through writes the new one.
TEST_F(PlayerDataTest, AFailedSaveKeepsTheLastProfileAndALaterSaveWritesTheNewOne) {
    // Declared in the test body, so it is destroyed before the fixture's destructor closes the
    // store; that is why the test closes the store itself at its end.
    engine::platformtest::FaultyVfs vfs;
    // The fixture opened the store before this disk existed, and only a store opened afterwards
    // uses it.
    Restart();  // the store now writes through the faulty disk
    PlayerData::Load();
    ASSERT_TRUE(PlayerData::SetNick("Ada"));

    vfs.Arm(engine::platformtest::FaultyVfs::Fault::SyncError);
    // The refused save is expected here, so whatever it prints is captured and dropped.
    testing::internal::CaptureStderr();
    EXPECT_FALSE(PlayerData::SetNick("Lee"));
    testing::internal::GetCapturedStderr();
    // The nick is the only difference between the two saves, so "Ada" here means that nothing of
    // the refused one got through.
    EXPECT_EQ(OnDisk()->GetString("Player"), "Ada;0;000000000000000;0;Ada;1;0");
    EXPECT_TRUE(career::Hasher::IsPrefHashOf(OnDisk()->GetString("Player"),
                                             OnDisk()->GetString("PlayerSHAsh")));

    vfs.Arm(engine::platformtest::FaultyVfs::Fault::None);
    // The nick is not set again: the refused record and its digest are still held by the open
    // store, and a plain save is enough to write both.
    ASSERT_TRUE(PlayerPrefs::Save());
    EXPECT_EQ(OnDisk()->GetString("Player"), "Lee;0;000000000000000;0;Lee;1;0");
    EXPECT_EQ(OnDisk()->GetString("PlayerSHAsh"),
              career::Hasher::HashPrefs("Lee;0;000000000000000;0;Lee;1;0"));
    // The store goes before the disk it writes through.
    PlayerPrefs::Close();
}

}  // namespace
