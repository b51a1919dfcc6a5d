/*
 * Puts a layer between SQLite and its default VFS that can refuse writes and syncs or end the
 * process at a chosen one. The constructor registers the layer as the default, and ShimOpen then
 * gives SQLite a file whose method table leads back here. From there calls go on to the real file,
 * with writes and syncs first asking the owning FaultyVfs for a result code. Its counters cover
 * all files opened through it, so the database and its journal share one numbering.
 */
#include "engine/platform/support/FaultyVfs.h"

#include <gtest/gtest.h>
#include <unistd.h>

namespace engine::platformtest {

namespace {

// The real VFS's file lives right behind this header in the memory SQLite gives xOpen.
struct ShimFile {
    // Must stay the first member: SQLite passes around a pointer to this base, and Shim casts it
    // back to the whole struct.
    sqlite3_file base;
    FaultyVfs* owner;
    // Points into the same allocation, so it is not freed separately.
    sqlite3_file* real;
};

// Valid only for files that ShimOpen has filled in.
ShimFile* Shim(sqlite3_file* file) {
    return reinterpret_cast<ShimFile*>(file);
}

sqlite3_file* Real(sqlite3_file* file) {
    return Shim(file)->real;
}

int ShimClose(sqlite3_file* file) {
    return Real(file)->pMethods->xClose(Real(file));
}
int ShimRead(sqlite3_file* file, void* buffer, int amount, sqlite3_int64 offset) {
    return Real(file)->pMethods->xRead(Real(file), buffer, amount, offset);
}
// A refused write returns before the real file is touched, so the file keeps its old content.
int ShimWrite(sqlite3_file* file, const void* buffer, int amount, sqlite3_int64 offset) {
    if (const int rc = Shim(file)->owner->WriteResult(); rc != SQLITE_OK) {
        return rc;
    }
    return Real(file)->pMethods->xWrite(Real(file), buffer, amount, offset);
}
// Truncating is neither counted nor refused, so it does not shift the number given to CrashAt.
int ShimTruncate(sqlite3_file* file, sqlite3_int64 size) {
    return Real(file)->pMethods->xTruncate(Real(file), size);
}
// Like ShimWrite, but with its own counter and its own fault.
int ShimSync(sqlite3_file* file, int flags) {
    if (const int rc = Shim(file)->owner->SyncResult(); rc != SQLITE_OK) {
        return rc;
    }
    return Real(file)->pMethods->xSync(Real(file), flags);
}
int ShimFileSize(sqlite3_file* file, sqlite3_int64* size) {
    return Real(file)->pMethods->xFileSize(Real(file), size);
}
int ShimLock(sqlite3_file* file, int level) {
    return Real(file)->pMethods->xLock(Real(file), level);
}
int ShimUnlock(sqlite3_file* file, int level) {
    return Real(file)->pMethods->xUnlock(Real(file), level);
}
int ShimCheckReservedLock(sqlite3_file* file, int* result) {
    return Real(file)->pMethods->xCheckReservedLock(Real(file), result);
}
int ShimFileControl(sqlite3_file* file, int op, void* arg) {
    return Real(file)->pMethods->xFileControl(Real(file), op, arg);
}
// SQLite chooses journalling steps by the sector size and device characteristics, so passing on
// the real answers keeps the sequence of writes and syncs the same as without this layer.
int ShimSectorSize(sqlite3_file* file) {
    return Real(file)->pMethods->xSectorSize(Real(file));
}
int ShimDeviceCharacteristics(sqlite3_file* file) {
    return Real(file)->pMethods->xDeviceCharacteristics(Real(file));
}
// The shared memory calls serve WAL mode. Changes made through the mapped memory do not pass
// through ShimWrite and are not counted.
int ShimShmMap(sqlite3_file* file, int region, int size, int extend, void volatile** memory) {
    return Real(file)->pMethods->xShmMap(Real(file), region, size, extend, memory);
}
int ShimShmLock(sqlite3_file* file, int offset, int count, int flags) {
    return Real(file)->pMethods->xShmLock(Real(file), offset, count, flags);
}
void ShimShmBarrier(sqlite3_file* file) {
    Real(file)->pMethods->xShmBarrier(Real(file));
}
int ShimShmUnmap(sqlite3_file* file, int deleteFlag) {
    return Real(file)->pMethods->xShmUnmap(Real(file), deleteFlag);
}
int ShimFetch(sqlite3_file* file, sqlite3_int64 offset, int amount, void** pointer) {
    return Real(file)->pMethods->xFetch(Real(file), offset, amount, pointer);
}
int ShimUnfetch(sqlite3_file* file, sqlite3_int64 offset, void* pointer) {
    return Real(file)->pMethods->xUnfetch(Real(file), offset, pointer);
}

// The entries are positional and must follow the order of sqlite3_io_methods. Version 3 tells
// SQLite that the shared memory and fetch entries are present; with a lower number it would not
// use the last two. The forwarders call the real table without checking, so the wrapped VFS must
// supply these entries as well.
const sqlite3_io_methods kShimMethods = {
    3,
    ShimClose,
    ShimRead,
    ShimWrite,
    ShimTruncate,
    ShimSync,
    ShimFileSize,
    ShimLock,
    ShimUnlock,
    ShimCheckReservedLock,
    ShimFileControl,
    ShimSectorSize,
    ShimDeviceCharacteristics,
    ShimShmMap,
    ShimShmLock,
    ShimShmBarrier,
    ShimShmUnmap,
    ShimFetch,
    ShimUnfetch,
};

FaultyVfs* Owner(sqlite3_vfs* vfs) {
    return static_cast<FaultyVfs*>(vfs->pAppData);
}

// Builds both file objects in the one block SQLite allocated. With 8-byte pointers ShimFile takes
// 24 bytes, so the real file starts at byte 24, within the room that the constructor reserved
// through szOsFile.
int ShimOpen(sqlite3_vfs* vfs, const char* name, sqlite3_file* file, int flags, int* outFlags) {
    FaultyVfs* owner = Owner(vfs);
    ShimFile* shim = Shim(file);
    shim->owner = owner;
    shim->real = reinterpret_cast<sqlite3_file*>(shim + 1);
    sqlite3_vfs* real = owner->Real();
    // The real VFS gets its own pointer, not ours, because it may look up its own data through it.
    const int rc = real->xOpen(real, name, shim->real, flags, outFlags);
    // SQLite calls xClose whenever pMethods is set, even after a failed open.
    shim->base.pMethods = shim->real->pMethods != nullptr ? &kShimMethods : nullptr;
    return rc;
}

// Deleting is not counted or refused, even where removing the rollback journal is what commits a
// transaction.
int ShimDelete(sqlite3_vfs* vfs, const char* name, int syncDir) {
    return Owner(vfs)->Real()->xDelete(Owner(vfs)->Real(), name, syncDir);
}
int ShimAccess(sqlite3_vfs* vfs, const char* name, int flags, int* result) {
    return Owner(vfs)->Real()->xAccess(Owner(vfs)->Real(), name, flags, result);
}
int ShimFullPathname(sqlite3_vfs* vfs, const char* name, int size, char* out) {
    return Owner(vfs)->Real()->xFullPathname(Owner(vfs)->Real(), name, size, out);
}
void* ShimDlOpen(sqlite3_vfs* vfs, const char* name) {
    return Owner(vfs)->Real()->xDlOpen(Owner(vfs)->Real(), name);
}
void ShimDlError(sqlite3_vfs* vfs, int size, char* message) {
    Owner(vfs)->Real()->xDlError(Owner(vfs)->Real(), size, message);
}
// Returns a pointer to a function that takes and returns nothing, which is the shape SQLite
// requires for xDlSym.
void (*ShimDlSym(sqlite3_vfs* vfs, void* handle, const char* symbol))(void) {
    return Owner(vfs)->Real()->xDlSym(Owner(vfs)->Real(), handle, symbol);
}
void ShimDlClose(sqlite3_vfs* vfs, void* handle) {
    Owner(vfs)->Real()->xDlClose(Owner(vfs)->Real(), handle);
}
int ShimRandomness(sqlite3_vfs* vfs, int size, char* out) {
    return Owner(vfs)->Real()->xRandomness(Owner(vfs)->Real(), size, out);
}
int ShimSleep(sqlite3_vfs* vfs, int microseconds) {
    return Owner(vfs)->Real()->xSleep(Owner(vfs)->Real(), microseconds);
}
int ShimCurrentTime(sqlite3_vfs* vfs, double* now) {
    return Owner(vfs)->Real()->xCurrentTime(Owner(vfs)->Real(), now);
}
int ShimGetLastError(sqlite3_vfs* vfs, int size, char* out) {
    return Owner(vfs)->Real()->xGetLastError(Owner(vfs)->Real(), size, out);
}
int ShimCurrentTimeInt64(sqlite3_vfs* vfs, sqlite3_int64* now) {
    return Owner(vfs)->Real()->xCurrentTimeInt64(Owner(vfs)->Real(), now);
}

}  // namespace

// The default VFS must be looked up before this one is registered, or the search would find this
// object and the calls would forward to themselves.
FaultyVfs::FaultyVfs() : real_(sqlite3_vfs_find(nullptr)) {
    // Version 2 is what makes SQLite use xCurrentTimeInt64.
    vfs_.iVersion = 2;
    // SQLite allocates this many bytes per open file: our header plus whatever the real VFS needs
    // behind it.
    vfs_.szOsFile = static_cast<int>(sizeof(ShimFile)) + real_->szOsFile;
    vfs_.mxPathname = real_->mxPathname;
    // SQLite leaves two different VFSes under one name undefined, so keep one instance alive at a
    // time.
    vfs_.zName = "faulty";
    vfs_.pAppData = this;
    vfs_.xOpen = ShimOpen;
    vfs_.xDelete = ShimDelete;
    vfs_.xAccess = ShimAccess;
    vfs_.xFullPathname = ShimFullPathname;
    vfs_.xDlOpen = ShimDlOpen;
    vfs_.xDlError = ShimDlError;
    vfs_.xDlSym = ShimDlSym;
    vfs_.xDlClose = ShimDlClose;
    vfs_.xRandomness = ShimRandomness;
    vfs_.xSleep = ShimSleep;
    vfs_.xCurrentTime = ShimCurrentTime;
    vfs_.xGetLastError = ShimGetLastError;
    vfs_.xCurrentTimeInt64 = ShimCurrentTimeInt64;
    // Comes last, since connections may use the VFS as soon as it is registered.
    EXPECT_EQ(sqlite3_vfs_register(&vfs_, /*makeDflt=*/1), SQLITE_OK);
}

FaultyVfs::~FaultyVfs() {
    sqlite3_vfs_unregister(&vfs_);
    // Registering the real VFS again only makes it the default once more, so later connections
    // bypass this layer.
    sqlite3_vfs_register(real_, /*makeDflt=*/1);
}

int FaultyVfs::WriteResult() {
    // Counting starts at 1, so the initial crashWrite_ of 0 does not match. With CrashAt(Write, 3)
    // two writes pass and the third ends the process. Refused writes count as well, and a number
    // that has already gone by has no effect.
    if (++writes_ == crashWrite_) {
        _exit(kCrashed);
    }
    // Read once, so that a call to Arm from another thread cannot change the fault between the
    // check and the choice of the error code.
    const Fault fault = fault_;
    if (fault != Fault::DiskFull && fault != Fault::WriteError) {
        return SQLITE_OK;
    }
    ++refused_;
    return fault == Fault::DiskFull ? SQLITE_FULL : SQLITE_IOERR_WRITE;
}

int FaultyVfs::SyncResult() {
    if (++syncs_ == crashSync_) {
        _exit(kCrashed);
    }
    if (fault_ != Fault::SyncError) {
        return SQLITE_OK;
    }
    // Adds to the same total as refused writes.
    ++refused_;
    return SQLITE_IOERR_FSYNC;
}

}  // namespace engine::platformtest
