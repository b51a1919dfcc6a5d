#pragma once

#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <variant>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

// Int, float and string values by key, kept in memory and written to an SQLite file.
//
// The file holds one table, prefs(key TEXT PRIMARY KEY, value) where value has no declared
// type, so each value keeps its SQLite type (INTEGER, REAL, TEXT) and reading a key with
// another type's getter gives the default. The journal is WAL.
//
// Memory is the truth while running: Set/Delete change it at once and remember the key as
// pending; Save writes every pending key in one transaction committed with synchronous=FULL,
// so a confirmed Save survives kill -9 or a power cut. A failed Save (read-only folder or
// file, full disk, I/O error) keeps everything pending and the next Save tries again, if
// need be reconnecting to the file first.
//
// Opening checks the file (PRAGMA integrity_check and the table's shape). A damaged or foreign
// file is renamed, with its -wal, -shm and -journal companions, to
// "<name>.corrupt-YYYYMMDD-HHMMSS" (plus "-N" if taken) next to it and a fresh store is
// started; nothing is ever deleted. A file that can be read but not written (or that another
// program holds locked) is loaded, and if no file can be made at all the store lives in
// memory and every Save reports failure. Nothing is opened while the file or a companion is
// not a regular file (a FIFO would block the open for ever).
//
// Not thread-safe: one store is used by one thread at a time (PlayerPrefs serialises).
class PreferenceStore {
public:
    // Opens or creates the store in `file`. Never throws for a bad or unwritable file.
    static std::unique_ptr<PreferenceStore> Open(const std::filesystem::path& file);

    PreferenceStore(const PreferenceStore&) = delete;
    PreferenceStore& operator=(const PreferenceStore&) = delete;
    // Writes what was set but not saved.
    ~PreferenceStore();

    int GetInt(std::string_view key, int def = 0) const;
    float GetFloat(std::string_view key, float def = 0) const;
    std::string GetString(std::string_view key, std::string def = "") const;

    void SetInt(std::string_view key, int value);
    // A NaN cannot be stored in SQLite (it becomes NULL), so it is refused: the key keeps its
    // old value and one line goes to stderr.
    void SetFloat(std::string_view key, float value);
    void SetString(std::string_view key, std::string_view value);
    // Sets every pair in one step: the next Save writes all of them in its transaction, so a
    // record and its companion (a value and its digest) reach the file together or not at all.
    void SetStrings(std::initializer_list<std::pair<std::string_view, std::string_view>> keyValues);

    bool HasKey(std::string_view key) const;
    void DeleteKey(std::string_view key);
    void DeleteAll();

    // Writes the pending changes in one durable transaction. False if they could not be
    // written; they stay pending.
    bool Save();

    const std::filesystem::path& File() const { return file_; }

private:
    using Value = std::variant<std::int64_t, double, std::string>;
    using ValueMap = std::map<std::string, Value, std::less<>>;

    // Locked: another program holds the file. NotAFile: the file or a companion is a FIFO,
    // a folder or a device, which SQLite would block on; nothing opens it.
    enum class Health { Ok, Damaged, Unavailable, Locked, NotAFile };
    struct Outcome {
        Health health = Health::Ok;
        std::string reason;
    };

    struct DbCloser {
        void operator()(sqlite3* db) const;
    };
    struct StatementFinalizer {
        void operator()(sqlite3_stmt* statement) const;
    };
    using DbHandle = std::unique_ptr<sqlite3, DbCloser>;
    using StatementHandle = std::unique_ptr<sqlite3_stmt, StatementFinalizer>;

    explicit PreferenceStore(std::filesystem::path file);

    // integrity_check, then the schema: an empty database is `fresh`, one whose prefs table has
    // our shape is Ok, anything else is Damaged.
    static Outcome Inspect(sqlite3* db, bool& fresh);
    static Outcome Load(sqlite3* db, ValueMap& values);
    // What an SQLite error code says of the file.
    static Health HealthOf(int rc);
    // The file or companion that is not a regular file, said in words; empty if none.
    std::string OddFile() const;

    void Set(std::string_view key, Value value);
    // Opens the file read-write, moving a damaged one aside first, and loads its values into
    // memory if `loadValues`. Ok when a writable connection is ready.
    Outcome Connect(bool loadValues);
    Outcome TryConnect(bool loadValues);
    Outcome PrepareStatements();
    // Loads what a file that cannot be written holds, so the player's progress still shows;
    // `state` says why it cannot be written ("is locked by another program").
    void LoadReadOnly(const char* state);
    bool MoveAside(const std::string& reason);
    Outcome WritePending();
    void ReportSaveFailure(const std::string& reason);

    std::filesystem::path file_;
    ValueMap values_;
    // Keys changed since the last successful Save; absent from values_ means deleted.
    std::set<std::string, std::less<>> pendingKeys_;
    // The file must be made to hold exactly values_ (after DeleteAll or on a fresh file).
    bool rewriteAll_ = false;
    // The last attempt to save failed, so the next failure is not reported again.
    bool failing_ = false;

    // Declared after db_ so they are finalized before the connection closes.
    DbHandle db_;
    StatementHandle begin_;
    StatementHandle commit_;
    StatementHandle rollback_;
    StatementHandle upsert_;
    StatementHandle delete_;
    StatementHandle deleteAll_;
};

}  // namespace engine
