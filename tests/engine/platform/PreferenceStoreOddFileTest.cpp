// Store files that are not what SQLite expects: a FIFO (or folder) in place of the file or a
// companion, and a file another program holds locked.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <ostream>
#include <string>

#include "engine/platform/PreferenceStore.h"
#include "support/TempFolder.h"

namespace engine {
namespace {

struct OddCase {
    const char* name;
    const char* file;  // the one that is not a regular file
    bool fifo;         // else a folder
};

void PrintTo(const OddCase& c, std::ostream* out) {
    *out << c.name;
}

// Opens, changes and saves the store in a child whose standard error goes to `log`; an alarm
// ends a child that blocks. The exit code says what went wrong, 0 when nothing did.
int OpenInChild(const std::filesystem::path& file, const std::filesystem::path& log) {
    const pid_t child = fork();
    if (child < 0) {
        return -1;
    }
    if (child == 0) {
        alarm(120);
        const int fd = open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        if (fd < 0 || dup2(fd, STDERR_FILENO) < 0) {
            _exit(10);
        }
        auto store = PreferenceStore::Open(file);
        store->SetInt("level", 4);
        if (store->Save() || store->Save()) {
            _exit(11);
        }
        _exit(store->GetInt("level") == 4 ? 0 : 12);
    }
    int status = 0;
    if (waitpid(child, &status, 0) != child) {
        return -1;
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : 100 + WTERMSIG(status);
}

class PreferenceStoreOddFileTest : public ::testing::TestWithParam<OddCase> {};

TEST_P(PreferenceStoreOddFileTest, NothingOpensItTheStoreLivesInMemoryAndTheFilesStay) {
    TempFolder folder;
    const std::filesystem::path file = folder / "prefs.db";
    const bool companion = std::string(GetParam().file) != "prefs.db";
    if (companion) {
        auto store = PreferenceStore::Open(file);
        store->SetInt("level", 3);
        ASSERT_TRUE(store->Save());
    }
    const std::string bytes = companion ? ReadBytes(file) : "";
    const std::filesystem::path odd = folder / GetParam().file;
    if (GetParam().fifo) {
        ASSERT_EQ(mkfifo(odd.c_str(), 0600), 0);
    } else {
        std::filesystem::create_directory(odd);
    }

    const std::filesystem::path log =
        folder.Path().parent_path() / (folder.Path().filename().string() + ".log");
    const int result = OpenInChild(file, log);
    const std::string said = ReadBytes(log);
    std::filesystem::remove(log);
    ASSERT_EQ(result, 0) << (result == 100 + SIGALRM ? "blocked" : "failed") << "\n" << said;

    const std::string kind = GetParam().fifo ? "a FIFO" : "a folder";
    EXPECT_NE(said.find(odd.string() + " is " + kind + ", not a regular file"), std::string::npos)
        << said;
    // Left as they were: nothing moved aside, deleted or written.
    std::error_code error;
    EXPECT_EQ(GetParam().fifo, std::filesystem::is_fifo(odd, error));
    for (const std::string& name : folder.Entries()) {
        EXPECT_EQ(name.find(".corrupt-"), std::string::npos) << name;
    }
    if (companion) {
        EXPECT_EQ(ReadBytes(file), bytes);
        std::filesystem::remove(odd);
        EXPECT_EQ(PreferenceStore::Open(file)->GetInt("level"), 3);
    }
}

INSTANTIATE_TEST_SUITE_P(Files, PreferenceStoreOddFileTest,
                         ::testing::Values(OddCase{"FifoFile", "prefs.db", true},
                                           OddCase{"FifoJournal", "prefs.db-journal", true},
                                           OddCase{"FifoLog", "prefs.db-wal", true},
                                           OddCase{"FifoIndex", "prefs.db-shm", true},
                                           OddCase{"FolderFile", "prefs.db", false}),
                         [](const auto& info) { return std::string(info.param.name); });

// Another program's exclusive lock is a busy file, not a read-only one: said so, the values
// still show, and saving works once the lock is gone.
TEST(PreferenceStoreLockTest, ALockedFileIsReportedAsLockedAndSavesOnceItIsFree) {
    TempFolder folder;
    const std::filesystem::path file = folder / "prefs.db";
    {
        auto store = PreferenceStore::Open(file);
        store->SetInt("level", 3);
        ASSERT_TRUE(store->Save());
    }
    sqlite3* holder = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &holder), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(holder,
                           "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE; "
                           "INSERT INTO prefs VALUES ('other', 1)",
                           nullptr, nullptr, nullptr),
              SQLITE_OK)
        << sqlite3_errmsg(holder);

    ::testing::internal::CaptureStderr();
    auto store = PreferenceStore::Open(file);
    const std::string said = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find("preferences file " + file.string() + " is locked by another program ("),
              std::string::npos)
        << said;
    EXPECT_EQ(said.find("read-only"), std::string::npos) << said;
    EXPECT_EQ(store->GetInt("level"), 3);
    store->SetInt("level", 4);
    ::testing::internal::CaptureStderr();
    EXPECT_FALSE(store->Save());
    ::testing::internal::GetCapturedStderr();

    ASSERT_EQ(sqlite3_exec(holder, "COMMIT", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(holder);
    EXPECT_TRUE(store->Save());
    store.reset();
    store = PreferenceStore::Open(file);
    EXPECT_EQ(store->GetInt("level"), 4);
    EXPECT_EQ(store->GetInt("other"), 1);
}

}  // namespace
}  // namespace engine
