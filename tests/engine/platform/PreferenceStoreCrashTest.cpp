#include <gtest/gtest.h>
#include <unistd.h>

#include <string>

#include "engine/platform/PreferenceStore.h"
#include "engine/platform/support/KillDuringWrites.h"
#include "support/TempFolder.h"

namespace engine {
namespace {

std::string Payload(int counter) {
    return "profile #" + std::to_string(counter) + " " + std::string(300, 'p');
}

// Child body: keeps writing a profile-sized record and reports every confirmed save.
[[noreturn]] void WriteForever(const std::filesystem::path& file, int reportFd) {
    auto store = PreferenceStore::Open(file);
    for (int counter = store->GetInt("counter") + 1;; ++counter) {
        store->SetInt("counter", counter);
        store->SetString("payload", Payload(counter));
        for (int stat = 0; stat < 10; ++stat) {
            store->SetInt("stat" + std::to_string(stat), counter * stat);
        }
        if (!store->Save()) {
            _exit(2);
        }
        platformtest::ReportSaved(reportFd, counter);
    }
}

// Several rounds, so the kill lands at different points of the write and each round also
// starts from a file the previous kill left behind.
TEST(PreferenceStoreCrashTest, KillDuringSavesKeepsEveryConfirmedSave) {
    TempFolder folder;
    const std::filesystem::path file = folder / "prefs.db";
    constexpr int kRounds = 4;
    constexpr int kConfirmationsPerRound = 40;

    for (int round = 0; round < kRounds; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        const int lastConfirmed = platformtest::RunThenKill(
            [&](int reportFd) { WriteForever(file, reportFd); }, kConfirmationsPerRound);

        auto store = PreferenceStore::Open(file);
        const int counter = store->GetInt("counter");
        EXPECT_GE(counter, lastConfirmed);
        // One transaction per save: the record and its counters always match.
        EXPECT_EQ(store->GetString("payload"), Payload(counter));
        EXPECT_EQ(store->GetInt("stat9"), counter * 9);
    }
    for (const std::string& name : folder.Entries()) {
        EXPECT_EQ(name.find(".corrupt-"), std::string::npos) << "file was moved aside: " << name;
    }
}

}  // namespace
}  // namespace engine
