#pragma once

#include <sqlite3.h>

#include <atomic>
#include <ostream>

namespace engine::platformtest {

// An SQLite VFS that forwards to the default one and, while a fault is armed, fails every
// write or sync the way a full or broken disk would, or ends the process at the n-th one the
// way kill -9 would. Registered as the default VFS for its lifetime, so connections opened
// meanwhile go through it; close them before it goes.
class FaultyVfs {
public:
    enum class Fault { None, DiskFull, WriteError, SyncError };
    enum class Call { Write, Sync };
    // The exit status of a process ended by CrashAt.
    static constexpr int kCrashed = 77;

    FaultyVfs();
    ~FaultyVfs();
    FaultyVfs(const FaultyVfs&) = delete;
    FaultyVfs& operator=(const FaultyVfs&) = delete;

    void Arm(Fault fault) { fault_ = fault; }
    // Writes and syncs refused since construction.
    int RefusedCalls() const { return refused_; }
    // The process ends with kCrashed (no flushing, no exit handlers) when the n-th write or
    // sync since construction is asked for, before it reaches the file.
    void CrashAt(Call call, int n) { (call == Call::Write ? crashWrite_ : crashSync_) = n; }

    // The code a write (or sync) returns now, SQLITE_OK when it may go through.
    int WriteResult();
    int SyncResult();

    sqlite3_vfs* Real() const { return real_; }

private:
    sqlite3_vfs vfs_{};
    sqlite3_vfs* real_ = nullptr;
    std::atomic<Fault> fault_{Fault::None};
    std::atomic<int> refused_{0};
    std::atomic<int> writes_{0};
    std::atomic<int> syncs_{0};
    std::atomic<int> crashWrite_{0};
    std::atomic<int> crashSync_{0};
};

inline void PrintTo(FaultyVfs::Call call, std::ostream* out) {
    *out << (call == FaultyVfs::Call::Write ? "Write" : "Sync");
}

}  // namespace engine::platformtest
