// Killing the game while it saves the career never costs the player the profile: after any
// kill the store opens and both records read back, digest and all, as of the last confirmed
// save or the one in flight.
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>

#include "career/PlayerData.h"
#include "career/PlayerStats.h"
#include "career/SecurePrefs.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/platform/support/KillDuringWrites.h"
#include "support/TempFolder.h"

namespace {

using career::PlayerData;
using career::PlayerStats;
using engine::PlayerPrefs;

std::string NameFor(int counter) {
    return "车手 #" + std::to_string(counter);
}

// Child body: a race finished and the profile saved, over and over, as the game does it; each
// confirmed round is reported.
[[noreturn]] void SaveCareerForever(const std::filesystem::path& file, int reportFd) {
    PlayerPrefs::Open(file);
    PlayerData::Load();
    PlayerStats::Load();
    for (int counter = PlayerStats::maxSpeed + 1;; ++counter) {
        PlayerStats::AddTrackCompletion(PlayerStats::TrackSlot::Country);
        PlayerStats::AddCarCompletion(PlayerStats::CarSlot::Vice, counter % 4);
        PlayerStats::SetNewMaxSpeed(counter);
        PlayerStats::Save();
        PlayerData::name = NameFor(counter);
        PlayerData::lastPlayedCarNum = counter % 3;
        if (!PlayerData::Save()) {
            _exit(2);
        }
        engine::platformtest::ReportSaved(reportFd, counter);
    }
}

TEST(CareerCrashTest, KillDuringCareerSavesNeverResetsTheProfile) {
    TempFolder folder;
    const std::filesystem::path file = folder / "prefs.db";
    constexpr int kRounds = 6;
    constexpr int kConfirmationsPerRound = 30;

    for (int round = 0; round < kRounds; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        const int lastConfirmed = engine::platformtest::RunThenKill(
            [&](int reportFd) { SaveCareerForever(file, reportFd); }, kConfirmationsPerRound);

        PlayerPrefs::Open(file);
        // Both records must verify; a missing or mismatched digest would throw here.
        ASSERT_NO_THROW(career::SecurePrefs::GetString(PlayerData::prefsKey));
        ASSERT_NO_THROW(career::SecurePrefs::GetString(PlayerStats::prefsKey));
        PlayerData::Load();
        PlayerStats::Load();
        const int saved = PlayerStats::maxSpeed;
        EXPECT_GE(saved, lastConfirmed);
        EXPECT_LE(saved, lastConfirmed + 1);
        // The profile is the one saved with those statistics, not the defaults.
        EXPECT_EQ(PlayerData::name, NameFor(saved));
        EXPECT_EQ(PlayerData::lastPlayedCarNum, saved % 3);
        EXPECT_EQ(PlayerStats::timesRacedOnTracks[4], saved);
        PlayerPrefs::Close();
    }
    for (const std::string& name : folder.Entries()) {
        EXPECT_EQ(name.find(".corrupt-"), std::string::npos) << "file was moved aside: " << name;
    }
}

}  // namespace
