// A recording is written whole: a process killed while it writes leaves the old file or the
// new one, never one that loads as a broken recording, and never a counter that is torn.
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "foundation/IOHelper.h"
#include "opponents/RecordingFile.h"
#include "opponents/RecordingFolder.h"

namespace {

using namespace opponents;

constexpr int kSnapshots = 20000;  // about 800 kB: a kill often lands inside the write
constexpr int kRounds = 40;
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

// Saves recordings 1, 2, 3, ... over three file names with the counter before each, until
// killed.
[[noreturn]] void WriteUntilKilled(const std::filesystem::path& folder, int firstNumber) {
    for (int n = firstNumber;; ++n) {
        RecordingFolder::WriteCounter(folder, kType, n);
        RecordingFile::Save(folder, RecordingFolder::RecordingFileName(kType, n % 3 + 1),
                            RecordingNumber(n));
    }
}

class RecordingCrashTest : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/cs-recording-crash-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        folder_ = pattern;
    }
    void TearDown() override {
        std::error_code ec;
        std::filesystem::remove_all(folder_, ec);
    }
    std::filesystem::path folder_;
};

TEST_F(RecordingCrashTest, AKillDuringWritingNeverLeavesABrokenRecording) {
    int next = 1;
    for (int round = 0; round < kRounds; ++round) {
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            WriteUntilKilled(folder_, next);
        }
        // Somewhere in the writes: a different moment every round.
        usleep(static_cast<useconds_t>(2000 + (round * 7919) % 40000));
        ASSERT_EQ(kill(child, SIGKILL), 0);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status));

        // Every recording there is whole, and is one that was written.
        for (int number : RecordingFolder::Numbers(folder_, kType)) {
            const std::string name = RecordingFolder::RecordingFileName(kType, number);
            const RecordingFile::Result read = RecordingFile::Load(folder_, name);
            ASSERT_TRUE(read.ok()) << "round " << round << ", " << name << ": " << read.error;
            ASSERT_EQ(read.snapshots.size(), static_cast<size_t>(kSnapshots)) << name;
            const int written = static_cast<int>(read.snapshots.front().position.x);
            EXPECT_EQ(number, written % 3 + 1);
            EXPECT_EQ(RecordingFile::Format(read.snapshots),
                      RecordingFile::Format(RecordingNumber(written)))
                << name;
            next = std::max(next, written + 1);
        }
        // The counter is a number, never half of one.
        if (std::filesystem::exists(folder_ / RecordingFolder::CounterFileName(kType))) {
            const std::optional<int> counter = RecordingFolder::ReadCounter(folder_, kType);
            ASSERT_TRUE(counter.has_value()) << "round " << round;
            next = std::max(next, *counter);
        }
    }
    EXPECT_FALSE(RecordingFolder::Numbers(folder_, kType).empty()) << "no write ever finished";
    // Leftover temporary files are never taken for recordings.
    for (const std::string& name : IOHelper::GetFilesInDir(folder_, ".tmp")) {
        EXPECT_EQ(RecordingFolder::NumberOf(name, kType), 0) << name;
    }
}

}  // namespace
