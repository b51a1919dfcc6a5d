#include <gtest/gtest.h>
#include <unistd.h>

#include <string>

#include "engine/platform/PreferenceStore.h"
#include "engine/platform/support/FaultyVfs.h"
#include "engine/platform/support/KillDuringWrites.h"
#include "support/TempFolder.h"

namespace engine {
namespace {

std::string Payload(int counter) {
    return "profile #" + std::to_string(counter) + " " + std::string(300, 'p');
}

// A profile-sized record whose parts all follow from the counter.
void WriteRecord(PreferenceStore& store, int counter) {
    store.SetInt("counter", counter);
    store.SetString("payload", Payload(counter));
    for (int stat = 0; stat < 10; ++stat) {
        store.SetInt("stat" + std::to_string(stat), counter * stat);
    }
}

// Child body: keeps writing the record and reports every confirmed save.
[[noreturn]] void WriteForever(const std::filesystem::path& file, int reportFd) {
    auto store = PreferenceStore::Open(file);
    for (int counter = store->GetInt("counter") + 1;; ++counter) {
        WriteRecord(*store, counter);
        if (!store->Save()) {
            _exit(2);
        }
        platformtest::ReportSaved(reportFd, counter);
    }
}

// Reads one confirmation; false once the child is gone.
bool ReadConfirmation(int fd, int& counter) {
    ssize_t got = 0;
    do {
        got = read(fd, &counter, sizeof counter);
    } while (got < 0 && errno == EINTR);
    return got == sizeof counter;
}

// Starts a child that runs `body` with the writing end of a pipe; `readFd` gets the other end.
template <class Body>
pid_t StartWriter(Body body, int& readFd) {
    int fds[2];
    if (pipe(fds) != 0) {
        return -1;
    }
    const pid_t child = fork();
    if (child == 0) {
        close(fds[0]);
        body(fds[1]);
    }
    close(fds[1]);
    readFd = fds[0];
    return child;
}

// One transaction per save: the record found is whole, and no older than the last save the
// writer confirmed. Returns its counter.
int ExpectWholeRecord(const PreferenceStore& store, int lastConfirmed) {
    const int counter = store.GetInt("counter");
    EXPECT_GE(counter, lastConfirmed);
    EXPECT_EQ(store.GetString("payload"), Payload(counter));
    EXPECT_EQ(store.GetInt("stat9"), counter * 9);
    return counter;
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

        ExpectWholeRecord(*PreferenceStore::Open(file), lastConfirmed);
    }
    for (const std::string& name : folder.Entries()) {
        EXPECT_EQ(name.find(".corrupt-"), std::string::npos) << "file was moved aside: " << name;
    }
}

// Saves that a crash at one exact write or sync interrupts: the child counts its file system
// calls and ends at the n-th, for every n up to the last one the run makes.
class PreferenceStoreCrashPointTest
    : public ::testing::TestWithParam<platformtest::FaultyVfs::Call> {
protected:
    static constexpr int kSaves = 3;

    // A store holding save 1, closed cleanly.
    static void WriteStart(const std::filesystem::path& file) {
        auto store = PreferenceStore::Open(file);
        WriteRecord(*store, 1);
        ASSERT_TRUE(store->Save());
    }

    // Child body: opens the store through the fault file system armed at call n, makes saves
    // 2 to kSaves + 1 and reports each confirmed one, then closes the store.
    [[noreturn]] static void SaveUntilTheCrash(const std::filesystem::path& file, int n,
                                               int reportFd) {
        platformtest::FaultyVfs vfs;
        vfs.CrashAt(GetParam(), n);
        {
            auto store = PreferenceStore::Open(file);
            for (int counter = 2; counter <= kSaves + 1; ++counter) {
                WriteRecord(*store, counter);
                if (!store->Save()) {
                    _exit(2);
                }
                if (write(reportFd, &counter, sizeof counter) != sizeof counter) {
                    _exit(3);
                }
            }
        }
        _exit(0);
    }
};

TEST_P(PreferenceStoreCrashPointTest, ACrashAtAnyWriteOrSyncKeepsEveryConfirmedSave) {
    TempFolder start;
    const std::filesystem::path startFile = start / "prefs.db";
    WriteStart(startFile);
    const std::string startBytes = ReadBytes(startFile);

    int crashes = 0;
    for (int n = 1;; ++n) {
        SCOPED_TRACE("crash at call " + std::to_string(n));
        ASSERT_LT(n, 1000) << "the run never ended";
        TempFolder folder;
        const std::filesystem::path file = folder / "prefs.db";
        WriteBytes(file, startBytes);
        int readFd = -1;
        const pid_t child = StartWriter([&](int fd) { SaveUntilTheCrash(file, n, fd); }, readFd);
        ASSERT_GE(child, 0);
        int lastConfirmed = 1;
        for (int counter = 0; ReadConfirmation(readFd, counter);) {
            lastConfirmed = counter;
        }
        close(readFd);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
        const int code = WEXITSTATUS(status);
        ASSERT_TRUE(code == 0 || code == platformtest::FaultyVfs::kCrashed) << "exit " << code;

        auto store = PreferenceStore::Open(file);
        const int counter = ExpectWholeRecord(*store, lastConfirmed);
        EXPECT_LE(counter, kSaves + 1);
        // The store goes on from there.
        store->SetInt("counter", counter + 10);
        EXPECT_TRUE(store->Save());
        for (const std::string& name : folder.Entries()) {
            EXPECT_EQ(name.find(".corrupt-"), std::string::npos) << "moved aside: " << name;
        }
        if (code == 0) {
            EXPECT_EQ(lastConfirmed, kSaves + 1);
            break;  // n is beyond the run's last call
        }
        ++crashes;
    }
    // Each save writes and syncs at least once.
    EXPECT_GE(crashes, kSaves);
}

INSTANTIATE_TEST_SUITE_P(Calls, PreferenceStoreCrashPointTest,
                         ::testing::Values(platformtest::FaultyVfs::Call::Write,
                                           platformtest::FaultyVfs::Call::Sync),
                         [](const auto& info) { return ::testing::PrintToString(info.param); });

}  // namespace
}  // namespace engine
