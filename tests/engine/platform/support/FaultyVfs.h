#pragma once

#include <sqlite3.h>

#include <atomic>

namespace engine::platformtest {

// An SQLite VFS that forwards to the default one and, while a fault is armed, fails every
// write or sync the way a full or broken disk would. Registered as the default VFS for its
// lifetime, so connections opened meanwhile go through it; close them before it goes.
class FaultyVfs {
public:
    enum class Fault { None, DiskFull, WriteError, SyncError };

    FaultyVfs();
    ~FaultyVfs();
    FaultyVfs(const FaultyVfs&) = delete;
    FaultyVfs& operator=(const FaultyVfs&) = delete;

    void Arm(Fault fault) { fault_ = fault; }
    // Writes and syncs refused since construction.
    int RefusedCalls() const { return refused_; }

    // The code a write (or sync) returns now, SQLITE_OK when it may go through.
    int WriteResult();
    int SyncResult();

    sqlite3_vfs* Real() const { return real_; }

private:
    sqlite3_vfs vfs_{};
    sqlite3_vfs* real_ = nullptr;
    std::atomic<Fault> fault_{Fault::None};
    std::atomic<int> refused_{0};
};

}  // namespace engine::platformtest
