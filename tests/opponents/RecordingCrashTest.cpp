// A recording is written whole: a process killed while it writes leaves the old file or the
// new one, never one that loads as a broken recording, and never a counter that is torn; what
// it had confirmed is on the disk.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/platform/support/KillDuringWrites.h"
#include "foundation/IOHelper.h"
#include "opponents/RecordingFile.h"
#include "opponents/RecordingFolder.h"
#include "support/TempFolder.h"

namespace {

using namespace opponents;

constexpr int kSnapshots = 20000;  // about 800 kB: the kill often lands inside the write
constexpr int kRounds = 25;
constexpr int kConfirmationsPerRound = 2;
constexpr setup::CarModel kType = setup::CarModel::Vice;

// Recording n: its snapshots all carry n, so a file tells which write made it.
std::vector<Snapshot> RecordingNumber(int n) {
    std::vector<Snapshot> snapshots;
    snapshots.reserve(kSnapshots);
    for (int i = 0; i < kSnapshots; ++i) {
        snapshots.push_back({{static_cast<float>(n), static_cast<float>(i % 100), 0.5f},
                             {0.0f, 90.0f, 0.0f},
                             static_cast<float>(n) * 1000.0f + static_cast<float>(i) * 0.01f});
    }
    return snapshots;
}

// Recording n goes to file n % 3 + 1, after the counter; each one saved is reported.
[[noreturn]] void WriteForever(const std::filesystem::path& folder, int firstNumber, int reportFd) {
    for (int n = firstNumber;; ++n) {
        const bool saved =
            RecordingFolder::WriteCounter(folder, kType, n) &&
            RecordingFile::Save(folder, RecordingFolder::RecordingFileName(kType, n % 3 + 1),
                                RecordingNumber(n));
        if (saved) {
            engine::platformtest::ReportSaved(reportFd, n);
        }
    }
}

TEST(RecordingCrashTest, AKillDuringWritingNeverLeavesABrokenRecording) {
    const TempFolder folder;
    int next = 1;
    for (int round = 0; round < kRounds; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        const int confirmed = engine::platformtest::RunThenKill(
            [&](int reportFd) { WriteForever(folder.Path(), next, reportFd); },
            kConfirmationsPerRound);

        // Every recording there is whole and is one that was written; the last confirmed is
        // where it was written.
        for (int number : RecordingFolder::Numbers(folder.Path(), kType)) {
            const std::string name = RecordingFolder::RecordingFileName(kType, number);
            const RecordingFile::Result read = RecordingFile::Load(folder.Path(), name);
            ASSERT_TRUE(read.ok()) << name << ": " << read.error;
            ASSERT_EQ(read.snapshots.size(), static_cast<size_t>(kSnapshots)) << name;
            const int written = static_cast<int>(read.snapshots.front().position.x);
            EXPECT_EQ(number, written % 3 + 1);
            EXPECT_EQ(RecordingFile::Format(read.snapshots),
                      RecordingFile::Format(RecordingNumber(written)))
                << name;
            if (number == confirmed % 3 + 1) {
                EXPECT_EQ(written, confirmed) << name;
            }
        }
        // The counter is a whole number: the last confirmed one, or the next if its write
        // was under way.
        const std::optional<int> counter = RecordingFolder::ReadCounter(folder.Path(), kType);
        ASSERT_TRUE(counter.has_value());
        EXPECT_TRUE(*counter == confirmed || *counter == confirmed + 1) << *counter;
        next = confirmed + 1;
    }
    // Leftover temporary files are never taken for recordings.
    for (const std::string& name : folder.Entries()) {
        EXPECT_TRUE(RecordingFolder::NumberOf(name, kType) > 0 ||
                    name == RecordingFolder::CounterFileName(kType) || name.starts_with(".tmp"))
            << name;
    }
    EXPECT_EQ(RecordingFolder::Numbers(folder.Path(), kType).size(), 3u);
}

}  // namespace
