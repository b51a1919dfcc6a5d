/*
 * Tests the static PlayerPrefs calls by writing through them and mostly reading back through a
 * separate PreferenceStore on the same file, so that only what reached the disk counts. The open
 * store is shared by the whole process, so the fixture closes it around each test and points the
 * data folder at a temporary one. The later tests cover a child process that exits without saving
 * and a second thread that writes during saves.
 */
#include "engine/platform/PlayerPrefs.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <string>
#include <thread>

#include "engine/platform/AppPaths.h"
#include "engine/platform/PreferenceStore.h"
#include "support/TempFolder.h"

namespace engine {
namespace {

class PlayerPrefsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Closing comes first, so a store left open earlier is not used in place of one in the new
        // folder.
        PlayerPrefs::Close();
        AppPaths::SetDataDir(folder_ / "data");
    }
    void TearDown() override {
        // Closing can write to the file, so it happens while folder_ still exists.
        PlayerPrefs::Close();
        AppPaths::Reset();
    }

    TempFolder folder_;
};

TEST_F(PlayerPrefsTest, FirstUseOpensPrefsDbInTheDataFolder) {
    // No Open came before this, so the query itself has to open the default store.
    EXPECT_FALSE(PlayerPrefs::HasKey("LaunchCnt"));
    PlayerPrefs::SetInt("LaunchCnt", 3);
    ASSERT_TRUE(PlayerPrefs::Save());
    EXPECT_EQ(PreferenceStore::Open(folder_ / "data/prefs.db")->GetInt("LaunchCnt"), 3);
}

TEST_F(PlayerPrefsTest, OpenSwitchesStoresAndClosingSavesTheOldOne) {
    PlayerPrefs::Open(folder_ / "first.db");
    PlayerPrefs::SetString("Player", "Ada");
    // Nothing saved first.db explicitly, so "Ada" can only get there through this switch.
    PlayerPrefs::Open(folder_ / "second.db");
    EXPECT_FALSE(PlayerPrefs::HasKey("Player"));
    PlayerPrefs::SetFloat("OptionsMusicVol", 0.5f);
    PlayerPrefs::Close();

    EXPECT_EQ(PreferenceStore::Open(folder_ / "first.db")->GetString("Player"), "Ada");
    PlayerPrefs::Open(folder_ / "second.db");
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("OptionsMusicVol"), 0.5f);
    PlayerPrefs::DeleteAll();
    // The deletion is not saved either; leaving second.db has to write it.
    PlayerPrefs::OpenDefault();
    EXPECT_FALSE(PreferenceStore::Open(folder_ / "second.db")->HasKey("OptionsMusicVol"));
}

// A game that quits normally without calling Save still keeps what it set.
TEST_F(PlayerPrefsTest, CleanExitWritesWhatWasNotSaved) {
    const std::filesystem::path file = folder_ / "exit.db";
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        PlayerPrefs::Open(file);
        PlayerPrefs::SetInt("LaunchCnt", 8);
        PlayerPrefs::SetString("Player", "Ada");
        // std::exit runs exit handlers and static destructors, which _exit would skip. It does not
        // destroy the fixture, so the folder remains for the parent.
        std::exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
    auto store = PreferenceStore::Open(file);
    EXPECT_EQ(store->GetInt("LaunchCnt"), 8);
    EXPECT_EQ(store->GetString("Player"), "Ada");
}

// A record and its digest set as a pair never reach the file apart, even while another
// thread saves at any moment between the two.
TEST_F(PlayerPrefsTest, PairSetTogetherIsNeverSavedApart) {
    const std::filesystem::path file = folder_ / "pairs.db";
    PlayerPrefs::Open(file);
    constexpr int kPairs = 400;
    std::atomic<bool> done{false};
    std::thread writer([&] {
        for (int n = 1; n <= kPairs; ++n) {
            const std::string text = std::to_string(n);
            // Two separate calls would leave a gap in which a save could store the new text beside
            // the old one.
            PlayerPrefs::SetStrings({{"Player", text}, {"PlayerSHAsh", text}});
        }
        done = true;
    });
    int checks = 0;
    // Checks at least once, even if the writer finishes before the loop starts.
    while (!done || checks == 0) {
        ASSERT_TRUE(PlayerPrefs::Save());
        auto reader = PreferenceStore::Open(file);
        ASSERT_EQ(reader->GetString("Player"), reader->GetString("PlayerSHAsh"));
        ++checks;
    }
    writer.join();
    // The loop's last save may have run before the final pair was set, so one more is needed to
    // find "400".
    ASSERT_TRUE(PlayerPrefs::Save());
    EXPECT_EQ(PreferenceStore::Open(file)->GetString("PlayerSHAsh"), std::to_string(kPairs));
}

}  // namespace
}  // namespace engine
