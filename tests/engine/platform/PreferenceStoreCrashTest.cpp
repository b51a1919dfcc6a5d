#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "engine/platform/PreferenceStore.h"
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
        if (write(reportFd, &counter, sizeof counter) != sizeof counter) {
            _exit(3);
        }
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

// Several rounds, so the kill lands at different points of the write and each round also
// starts from a file the previous kill left behind.
TEST(PreferenceStoreCrashTest, KillDuringSavesKeepsEveryConfirmedSave) {
    TempFolder folder;
    const std::filesystem::path file = folder / "prefs.db";
    constexpr int kRounds = 4;
    constexpr int kConfirmationsPerRound = 40;

    for (int round = 0; round < kRounds; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(fds[0]);
            WriteForever(file, fds[1]);
        }
        close(fds[1]);
        int lastConfirmed = 0;
        int confirmations = 0;
        while (confirmations < kConfirmationsPerRound && ReadConfirmation(fds[0], lastConfirmed)) {
            ++confirmations;
        }
        kill(child, SIGKILL);
        close(fds[0]);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_EQ(confirmations, kConfirmationsPerRound)
            << "writer stopped early, exit status " << status;
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);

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
