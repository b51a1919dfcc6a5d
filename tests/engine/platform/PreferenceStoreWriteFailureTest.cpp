/*
 * Puts a preference store through failing writes: Save must return false, changes must be kept,
 * and a later Save must write them once the obstacle is gone. The obstacles are a SQLite file
 * layer told to refuse calls, a tiny file system filled until writes fail, and permission bits.
 * The permission checks are plain functions run in a forked child without root rights. They answer
 * through the exit code: 0 for success, kSkipped when the setup is impossible, otherwise the step
 * that failed. Two of them start from a log left by a writer that exited without closing.
 */
#include <fcntl.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <ostream>
#include <string>
#include <vector>

#include "engine/platform/PreferenceStore.h"
#include "engine/platform/support/FaultyVfs.h"
#include "support/TempFolder.h"

namespace engine {
namespace {

using platformtest::FaultyVfs;

struct FaultCase {
    // Becomes part of the test's name, so it may hold only letters, digits and underscores.
    const char* name;
    FaultyVfs::Fault fault;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// FaultCase. Without it a failing parameter would be printed as raw bytes.
void PrintTo(const FaultCase& param, std::ostream* out) {
    *out << param.name;
}

// Members are destroyed in reverse order, vfs_ before folder_, and both only after the test body's
// local stores are closed.
class PreferenceStoreFaultTest : public ::testing::TestWithParam<FaultCase> {
protected:
    TempFolder folder_;
    FaultyVfs vfs_;  // outlives every store a test opens
};

TEST_P(PreferenceStoreFaultTest, FailedSaveKeepsChangesAndALaterSaveWritesThem) {
    const std::filesystem::path file = folder_ / "prefs.db";
    {
        auto store = PreferenceStore::Open(file);
        store->SetInt("kept", 1);
        store->SetInt("gone", 1);
        ASSERT_TRUE(store->Save());

        // Armed only after a clean save, so the failing one has to carry an update, a deletion and
        // a new key at once.
        vfs_.Arm(GetParam().fault);
        store->SetInt("kept", 2);
        store->DeleteKey("gone");
        store->SetString("profile", std::string(300, 'p'));
        ::testing::internal::CaptureStderr();
        // Two saves fail, but the log may gain only one line, so a program that saves often does
        // not flood standard error.
        EXPECT_FALSE(store->Save());
        EXPECT_FALSE(store->Save());
        const std::string log = ::testing::internal::GetCapturedStderr();
        // Shows that the injected fault was really hit; otherwise Save could have failed for some
        // other reason.
        EXPECT_GT(vfs_.RefusedCalls(), 0);
        EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 1) << "reported once: " << log;
        EXPECT_EQ(store->GetInt("kept"), 2);
        EXPECT_FALSE(store->HasKey("gone"));

        vfs_.Arm(FaultyVfs::Fault::None);
        // No value is set again before this call, so it can succeed only with the changes kept
        // through both failures.
        EXPECT_TRUE(store->Save());
    }
    auto store = PreferenceStore::Open(file);
    EXPECT_EQ(store->GetInt("kept"), 2);
    EXPECT_FALSE(store->HasKey("gone"));
    EXPECT_EQ(store->GetString("profile"), std::string(300, 'p'));
}

INSTANTIATE_TEST_SUITE_P(Faults, PreferenceStoreFaultTest,
                         ::testing::Values(FaultCase{"DiskFull", FaultyVfs::Fault::DiskFull},
                                           FaultCase{"WriteError", FaultyVfs::Fault::WriteError},
                                           FaultCase{"SyncError", FaultyVfs::Fault::SyncError}),
                         [](const auto& info) { return std::string(info.param.name); });

// Unmounts on scope exit, lazily so a test failure cannot leave it busy.
struct Unmount {
    std::filesystem::path target;
    ~Unmount() { umount2(target.c_str(), MNT_DETACH); }
};

// Fills the file system holding `file` until a write is refused; true if it got full.
bool FillUp(const std::filesystem::path& file) {
    const int fd = open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (fd < 0) {
        return false;
    }
    const std::string chunk(4096, 'f');
    // The condition does the writing, 4096 bytes at a time, and the loop ends at the first write
    // that is not complete.
    while (write(fd, chunk.data(), chunk.size()) == static_cast<ssize_t>(chunk.size())) {
    }
    // Read before close, which may change errno.
    const bool full = errno == ENOSPC;
    // The filled file stays behind; the caller frees the space by removing it.
    close(fd);
    return full;
}

TEST(PreferenceStoreDiskFullTest, FullFileSystemFailsSaveUntilSpaceIsFreed) {
    TempFolder folder;
    const std::filesystem::path mountPoint = folder / "small";
    std::filesystem::create_directory(mountPoint);
    // Mounting needs privileges that many test machines do not give, so a refusal skips the test
    // instead of failing it.
    if (mount("tmpfs", mountPoint.c_str(), "tmpfs", 0, "size=512k") != 0) {
        GTEST_SKIP() << "cannot mount a tmpfs here: " << std::strerror(errno);
    }
    // Declared after folder, so it is destroyed first and the mount is detached before the folder
    // beneath it goes. It is created only once the mount exists.
    Unmount unmount{mountPoint};
    const std::filesystem::path file = mountPoint / "prefs.db";
    // One copy in the log and one in the database take about 256 KiB, which fits the 512 KiB mount
    // once the filler is gone.
    const std::string profile(128 * 1024, 'p');  // more than the log can hold in place
    {
        auto store = PreferenceStore::Open(file);
        store->SetInt("level", 1);
        // Has to succeed before the disk is filled, so that the database and its table already
        // exist.
        ASSERT_TRUE(store->Save());

        ASSERT_TRUE(FillUp(mountPoint / "filler"));
        store->SetInt("level", 2);
        store->SetString("profile", profile);
        EXPECT_FALSE(store->Save());
        EXPECT_EQ(store->GetInt("level"), 2);
        EXPECT_EQ(store->GetString("profile"), profile);

        std::filesystem::remove(mountPoint / "filler");
        EXPECT_TRUE(store->Save());
    }
    auto store = PreferenceStore::Open(file);
    EXPECT_EQ(store->GetInt("level"), 2);
    EXPECT_EQ(store->GetString("profile"), profile);
}

// Read-only cases run in a child process as an unprivileged user, since root ignores
// permission bits. Each returns 0 or the number of the first failed step.
constexpr int kSkipped = 77;
// Used as user and group id in the child, and as owner of the data folder, because only an owner
// may chmod it.
constexpr uid_t kNobody = 65534;

// The database file itself stays writable here. Mode 0555 on the folder forbids new names in it,
// and WAL mode needs to create prefs.db-wal and prefs.db-shm next to the file.
int ReadOnlyFolder(const std::filesystem::path& dir) {
    const std::filesystem::path file = dir / "prefs.db";
    {
        auto store = PreferenceStore::Open(file);
        store->SetInt("level", 3);
        store->SetString("name", "Ada");
        if (!store->Save()) {
            return 1;
        }
    }
    if (chmod(dir.c_str(), 0555) != 0) {
        return kSkipped;
    }
    {
        auto store = PreferenceStore::Open(file);
        if (store->GetInt("level") != 3 || store->GetString("name") != "Ada") {
            return 2;  // progress must still load from a folder that cannot be written
        }
        store->SetInt("level", 4);
        if (store->Save()) {
            return 3;
        }
        if (store->GetInt("level") != 4) {
            return 4;
        }
        // The store stays open across this change, so it has to recover by itself at the next
        // Save.
        if (chmod(dir.c_str(), 0755) != 0) {
            return 5;
        }
        if (!store->Save()) {
            return 6;
        }
    }
    // A fresh store reads the file: 4 is the recovered save, while 3 would be the value from
    // before the folder was locked.
    return PreferenceStore::Open(file)->GetInt("level") == 4 ? 0 : 7;
}

// The reverse of ReadOnlyFolder: the folder stays writable and only the file is locked. SQLite
// could therefore create companions, which step 3 checks has not happened.
int ReadOnlyFile(const std::filesystem::path& dir) {
    const std::filesystem::path file = dir / "prefs.db";
    {
        auto store = PreferenceStore::Open(file);
        store->SetInt("level", 3);
        if (!store->Save()) {
            return 1;
        }
    }
    if (chmod(file.c_str(), 0444) != 0) {
        return kSkipped;
    }
    {
        auto store = PreferenceStore::Open(file);
        if (store->GetInt("level") != 3) {
            return 2;
        }
        // Companions made now would take the file's read-only mode and lock writers out later.
        if (std::filesystem::exists(dir / "prefs.db-wal") ||
            std::filesystem::exists(dir / "prefs.db-shm")) {
            return 3;
        }
        store->SetInt("level", 4);
        if (store->Save()) {
            return 4;
        }
        if (chmod(file.c_str(), 0644) != 0) {
            return 5;
        }
        if (!store->Save()) {
            return 6;
        }
    }
    return PreferenceStore::Open(file)->GetInt("level") == 4 ? 0 : 7;
}

// Saves level 5 and name "Bea" over a closed store holding level 3 and name "Ada", in a child
// that exits without closing, so the save stays in the log. False if that did not happen.
bool LeaveCrashLog(const std::filesystem::path& file) {
    {
        // Closed at the end of this block, before the fork, because an SQLite connection must not
        // be carried into a child. Closing also leaves level 3 and "Ada" in the main file rather
        // than in the log.
        auto store = PreferenceStore::Open(file);
        store->SetInt("level", 3);
        store->SetString("name", "Ada");
        if (!store->Save()) {
            return false;
        }
    }
    const pid_t writer = fork();
    if (writer < 0) {
        return false;
    }
    if (writer == 0) {
        auto store = PreferenceStore::Open(file);
        store->SetInt("level", 5);
        store->SetString("name", "Bea");
        // _exit runs no destructors, so the store is not closed and its log is not folded into the
        // file. A plain return would close it.
        _exit(store->Save() ? 0 : 1);
    }
    int status = 0;
    // The order matters: status is read only after waitpid has filled it, and the exit code only
    // after a normal exit. The last test makes sure there is a log for the callers to work with.
    return waitpid(writer, &status, 0) == writer && WIFEXITED(status) && WEXITSTATUS(status) == 0 &&
           std::filesystem::exists(file.string() + "-wal");
}

// A read-only file with the log of a crashed writer: the log's save shows, and the first save
// once the file is writable again keeps it.
int ReadOnlyFileWithCrashLog(const std::filesystem::path& dir) {
    const std::filesystem::path file = dir / "prefs.db";
    if (!LeaveCrashLog(file)) {
        return 1;
    }
    if (chmod(file.c_str(), 0444) != 0) {
        return kSkipped;
    }
    {
        auto store = PreferenceStore::Open(file);
        // Level 3 and "Ada" here would mean that the log was ignored and only the main file was
        // read.
        if (store->GetInt("level") != 5 || store->GetString("name") != "Bea") {
            return 2;
        }
        // Only level changes. At the end, 6 proves the new save and "Bea" proves that the log's
        // save was kept; "Ada" would mean it was lost.
        store->SetInt("level", 6);
        if (store->Save()) {
            return 3;
        }
        if (chmod(file.c_str(), 0644) != 0) {
            return 4;
        }
        if (!store->Save()) {
            return 5;
        }
    }
    auto store = PreferenceStore::Open(file);
    return store->GetInt("level") == 6 && store->GetString("name") == "Bea" ? 0 : 6;
}

// The same without the log's index, which a reader could only make with the file's read-only
// mode: the index must not appear, and the log's save must survive the later writes.
int ReadOnlyFileWithCrashLogButNoIndex(const std::filesystem::path& dir) {
    const std::filesystem::path file = dir / "prefs.db";
    // remove returns false when there was nothing to delete, so the check goes on only if an index
    // existed and is now gone.
    if (!LeaveCrashLog(file) || !std::filesystem::remove(dir / "prefs.db-shm")) {
        return 1;
    }
    if (chmod(file.c_str(), 0444) != 0) {
        return kSkipped;
    }
    {
        auto store = PreferenceStore::Open(file);
        // Unlike the case with an index, the values loaded at this point are not checked, only
        // that opening did not create the index.
        if (std::filesystem::exists(dir / "prefs.db-shm")) {
            return 2;
        }
        store->SetInt("level", 6);
        if (store->Save()) {
            return 3;
        }
        if (chmod(file.c_str(), 0644) != 0) {
            return 4;
        }
        if (!store->Save()) {
            return 5;
        }
    }
    auto store = PreferenceStore::Open(file);
    return store->GetInt("level") == 6 && store->GetString("name") == "Bea" ? 0 : 6;
}

// No file can be created: the store lives in memory until the folder opens up.
int NoFileInReadOnlyFolder(const std::filesystem::path& dir) {
    const std::filesystem::path file = dir / "prefs.db";
    // Locked before the first open, so not even the database file can be created.
    if (chmod(dir.c_str(), 0555) != 0) {
        return kSkipped;
    }
    {
        auto store = PreferenceStore::Open(file);
        store->SetInt("level", 1);
        store->SetString("name", "Ada");
        // The second call runs only if the first one failed, and it has to fail as well: one
        // failed attempt must not make the next report success.
        if (store->Save() || store->Save()) {
            return 1;
        }
        if (store->GetInt("level") != 1 || std::filesystem::exists(file)) {
            return 2;
        }
        if (chmod(dir.c_str(), 0755) != 0) {
            return 3;
        }
        // The first moment the file can exist: this save has to create it and write both values.
        if (!store->Save()) {
            return 4;
        }
    }
    auto store = PreferenceStore::Open(file);
    return store->GetInt("level") == 1 && store->GetString("name") == "Ada" ? 0 : 5;
}

struct ReadOnlyCase {
    const char* name;
    // Runs in the child, so it reports through its return value, since an assertion failing there
    // would not reach the parent's results. The value must fit an exit code, 0 to 255.
    int (*check)(const std::filesystem::path& dir);
};

void PrintTo(const ReadOnlyCase& param, std::ostream* out) {
    *out << param.name;
}

class PreferenceStoreReadOnlyTest : public ::testing::TestWithParam<ReadOnlyCase> {};

TEST_P(PreferenceStoreReadOnlyTest, SaveFailsValuesStayAndTheNextSaveRecovers) {
    TempFolder folder;
    const std::filesystem::path dir = folder / "data";
    std::filesystem::create_directory(dir);
    const bool root = geteuid() == 0;
    // As root, the child will switch to kNobody. Mode 0755 lets that user pass through the outer
    // folder, and owning dir lets it change the permissions there.
    if (root) {
        ASSERT_EQ(chmod(folder.Path().c_str(), 0755), 0);
        ASSERT_EQ(chown(dir.c_str(), kNobody, kNobody), 0);
    }

    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // Groups and group id go first: after setuid the process no longer has the right to change
        // them.
        if (root && (setgroups(0, nullptr) != 0 || setgid(kNobody) != 0 || setuid(kNobody) != 0)) {
            _exit(kSkipped);
        }
        // _exit keeps the child from running the destructors of its copied test objects, such as
        // folder, which the parent still uses.
        _exit(GetParam().check(dir));
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // WEXITSTATUS means something only after a normal exit, so a child ended by a signal is caught
    // here.
    ASSERT_TRUE(WIFEXITED(status)) << "child died, status " << status;
    if (WEXITSTATUS(status) == kSkipped) {
        GTEST_SKIP() << "cannot drop privileges or change permissions here";
    }
    EXPECT_EQ(WEXITSTATUS(status), 0) << "failed at step " << WEXITSTATUS(status);
}

INSTANTIATE_TEST_SUITE_P(
    Permissions, PreferenceStoreReadOnlyTest,
    ::testing::Values(ReadOnlyCase{"ReadOnlyFolder", ReadOnlyFolder},
                      ReadOnlyCase{"ReadOnlyFile", ReadOnlyFile},
                      ReadOnlyCase{"ReadOnlyFileWithCrashLog", ReadOnlyFileWithCrashLog},
                      ReadOnlyCase{"ReadOnlyFileWithCrashLogButNoIndex",
                                   ReadOnlyFileWithCrashLogButNoIndex},
                      ReadOnlyCase{"NoFileInReadOnlyFolder", NoFileInReadOnlyFolder}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace engine
