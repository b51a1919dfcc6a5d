#include "engine/platform/PreferenceStore.h"

#include <sqlite3.h>

#include <cctype>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <limits>
#include <system_error>
#include <utility>
#include <vector>

namespace engine {

namespace {

// Long enough to ride out another connection's short write, short enough not to stall a frame
// for long if someone holds the file.
constexpr int kBusyTimeoutMs = 1000;

// Companion files SQLite may keep next to the database; they travel with it when it is moved.
constexpr const char* kCompanionSuffixes[] = {"-wal", "-shm", "-journal"};

bool IsDamageCode(int rc) {
    const int primary = rc & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

// Another connection holds the file: it is not read-only, only busy.
bool IsLockCode(int rc) {
    const int primary = rc & 0xff;
    return primary == SQLITE_BUSY || primary == SQLITE_LOCKED;
}

// The store's messages are one line each; SQLite's own check may answer in several.
std::string OneLine(std::string text) {
    for (size_t at = 0; (at = text.find_first_of("\r\n", at)) != std::string::npos;) {
        const size_t end = text.find_first_not_of("\r\n", at);
        text.replace(at, (end == std::string::npos ? text.size() : end) - at, "; ");
        at += 2;
    }
    return text;
}

// A companion or the file itself that is a FIFO, a folder or a device would make SQLite block
// in open() or read() for ever, or delete it; status() looks without opening anything.
std::string NotARegularFile(const std::filesystem::path& path) {
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::status(path, error);
    if (error || !std::filesystem::exists(status) || std::filesystem::is_regular_file(status)) {
        return "";
    }
    const char* kind = std::filesystem::is_fifo(status)        ? "a FIFO"
                       : std::filesystem::is_directory(status) ? "a folder"
                       : std::filesystem::is_socket(status)    ? "a socket"
                                                               : "a device";
    return path.string() + " is " + kind + ", not a regular file";
}

std::string ErrorText(sqlite3* db, int rc) {
    return db != nullptr ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
}

// Steps a statement to its end, then readies it for reuse. SQLITE_OK on success.
int Run(sqlite3_stmt* statement) {
    int rc = SQLITE_ROW;
    while (rc == SQLITE_ROW) {
        rc = sqlite3_step(statement);
    }
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

std::string ColumnText(sqlite3_stmt* statement, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    if (text == nullptr) {
        return {};
    }
    return std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(statement, column)));
}

int BindText(sqlite3_stmt* statement, int index, std::string_view text) {
    // An empty view may carry a null pointer, which SQLite would store as NULL.
    return sqlite3_bind_text64(statement, index, text.empty() ? "" : text.data(), text.size(),
                               SQLITE_STATIC, SQLITE_UTF8);
}

// "file:" URI for `path` with the query appended; every byte outside the unreserved set is
// percent-encoded so '?', '#', '%' and non-ASCII folder names survive.
std::string FileUri(const std::filesystem::path& path, const char* query) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string uri = "file:";
    for (const unsigned char c : path.string()) {
        const bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
                           (c >= '0' && c <= '9') || c == '/' || c == '-' || c == '.' || c == '_' ||
                           c == '~';
        if (plain) {
            uri += static_cast<char>(c);
        } else {
            uri += '%';
            uri += kHex[c >> 4];
            uri += kHex[c & 0xf];
        }
    }
    return uri + query;
}

std::string TimeStamp() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
    return text;
}

bool PathExists(const std::filesystem::path& path) {
    std::error_code error;
    return std::filesystem::exists(std::filesystem::symlink_status(path, error));
}

std::filesystem::path WithSuffix(const std::filesystem::path& path, const std::string& suffix) {
    std::filesystem::path result = path;
    result += suffix;
    return result;
}

}  // namespace

void PreferenceStore::DbCloser::operator()(sqlite3* db) const {
    sqlite3_close_v2(db);
}

void PreferenceStore::StatementFinalizer::operator()(sqlite3_stmt* statement) const {
    sqlite3_finalize(statement);
}

PreferenceStore::PreferenceStore(std::filesystem::path file) : file_(std::move(file)) {}

std::unique_ptr<PreferenceStore> PreferenceStore::Open(const std::filesystem::path& file) {
    std::unique_ptr<PreferenceStore> store(new PreferenceStore(file));
    const Outcome outcome = store->Connect(/*loadValues=*/true);
    if (outcome.health != Health::Ok) {
        const char* state = outcome.health == Health::Locked     ? "is locked by another program"
                            : outcome.health == Health::NotAFile ? "cannot be used"
                                                                 : "cannot be written";
        std::fprintf(stderr,
                     "preferences file %s %s (%s); changes are kept in memory until a save "
                     "succeeds\n",
                     file.c_str(), state, outcome.reason.c_str());
        store->failing_ = true;
        if (outcome.health == Health::Unavailable || outcome.health == Health::Locked) {
            store->LoadReadOnly(state);
        }
    }
    return store;
}

PreferenceStore::~PreferenceStore() {
    if (rewriteAll_ || !pendingKeys_.empty()) {
        if (!Save()) {
            std::fprintf(stderr, "unsaved preference changes for %s are lost\n", file_.c_str());
        }
    }
}

int PreferenceStore::GetInt(std::string_view key, int def) const {
    const auto found = values_.find(key);
    if (found == values_.end()) {
        return def;
    }
    const auto* value = std::get_if<std::int64_t>(&found->second);
    // A hand-edited file may hold integers an int cannot represent.
    if (value == nullptr || *value < std::numeric_limits<int>::min() ||
        *value > std::numeric_limits<int>::max()) {
        return def;
    }
    return static_cast<int>(*value);
}

float PreferenceStore::GetFloat(std::string_view key, float def) const {
    const auto found = values_.find(key);
    if (found == values_.end()) {
        return def;
    }
    const auto* value = std::get_if<double>(&found->second);
    return value != nullptr ? static_cast<float>(*value) : def;
}

std::string PreferenceStore::GetString(std::string_view key, std::string def) const {
    const auto found = values_.find(key);
    if (found == values_.end()) {
        return def;
    }
    const auto* value = std::get_if<std::string>(&found->second);
    return value != nullptr ? *value : def;
}

void PreferenceStore::SetInt(std::string_view key, int value) {
    Set(key, static_cast<std::int64_t>(value));
}

void PreferenceStore::SetFloat(std::string_view key, float value) {
    if (std::isnan(value)) {
        std::fprintf(stderr, "preference %.*s: NaN cannot be stored; value left unchanged\n",
                     static_cast<int>(key.size()), key.data());
        return;
    }
    Set(key, static_cast<double>(value));
}

void PreferenceStore::SetString(std::string_view key, std::string_view value) {
    Set(key, std::string(value));
}

void PreferenceStore::SetStrings(
    std::initializer_list<std::pair<std::string_view, std::string_view>> keyValues) {
    for (const auto& [key, value] : keyValues) {
        Set(key, std::string(value));
    }
}

void PreferenceStore::Set(std::string_view key, Value value) {
    const auto found = values_.find(key);
    if (found != values_.end()) {
        found->second = std::move(value);
    } else {
        values_.emplace(std::string(key), std::move(value));
    }
    pendingKeys_.emplace(key);
}

bool PreferenceStore::HasKey(std::string_view key) const {
    return values_.find(key) != values_.end();
}

void PreferenceStore::DeleteKey(std::string_view key) {
    const auto found = values_.find(key);
    if (found != values_.end()) {
        values_.erase(found);
    }
    // Pending even if unknown in memory: the file may hold a row this store could not read.
    pendingKeys_.emplace(key);
}

void PreferenceStore::DeleteAll() {
    values_.clear();
    pendingKeys_.clear();
    rewriteAll_ = true;
}

bool PreferenceStore::Save() {
    if (!db_) {
        const Outcome outcome = Connect(/*loadValues=*/false);
        if (outcome.health != Health::Ok) {
            ReportSaveFailure(outcome.reason);
            return false;
        }
    }
    if (rewriteAll_ || !pendingKeys_.empty()) {
        const Outcome outcome = WritePending();
        if (outcome.health != Health::Ok) {
            ReportSaveFailure(outcome.reason);
            return false;
        }
        pendingKeys_.clear();
        rewriteAll_ = false;
    }
    failing_ = false;
    return true;
}

void PreferenceStore::ReportSaveFailure(const std::string& reason) {
    if (!failing_) {
        std::fprintf(stderr, "saving preferences to %s failed (%s); the next save retries\n",
                     file_.c_str(), reason.c_str());
    }
    failing_ = true;
}

PreferenceStore::Outcome PreferenceStore::Connect(bool loadValues) {
    Outcome outcome = TryConnect(loadValues);
    if (outcome.health != Health::Damaged) {
        return outcome;
    }
    if (!MoveAside(outcome.reason)) {
        return outcome;
    }
    outcome = TryConnect(loadValues);
    if (outcome.health == Health::Damaged) {
        // Something put a bad file back at once; do not loop.
        outcome.health = Health::Unavailable;
    }
    return outcome;
}

PreferenceStore::Health PreferenceStore::HealthOf(int rc) {
    return IsDamageCode(rc) ? Health::Damaged
           : IsLockCode(rc) ? Health::Locked
                            : Health::Unavailable;
}

std::string PreferenceStore::OddFile() const {
    std::string odd = NotARegularFile(file_);
    for (const char* suffix : kCompanionSuffixes) {
        if (odd.empty()) {
            odd = NotARegularFile(WithSuffix(file_, suffix));
        }
    }
    return odd;
}

PreferenceStore::Outcome PreferenceStore::TryConnect(bool loadValues) {
    if (std::string odd = OddFile(); !odd.empty()) {
        return {Health::NotAFile, std::move(odd)};
    }
    sqlite3* raw = nullptr;
    const int openRc =
        sqlite3_open_v2(file_.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    DbHandle db(raw);
    if (openRc != SQLITE_OK) {
        return {HealthOf(openRc), "cannot open: " + ErrorText(raw, openRc)};
    }
    if (sqlite3_db_readonly(db.get(), "main") == 1) {
        return {Health::Unavailable, "the file is read-only"};
    }
    // Until the file is known to be sound, closing must not checkpoint a damaged file's WAL
    // into it (nor delete that WAL): it is kept as found.
    sqlite3_db_config(db.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    sqlite3_busy_timeout(db.get(), kBusyTimeoutMs);

    bool fresh = false;
    Outcome outcome = Inspect(db.get(), fresh);
    if (outcome.health != Health::Ok) {
        return outcome;
    }
    ValueMap loaded;
    if (loadValues && !fresh) {
        outcome = Load(db.get(), loaded);
        if (outcome.health != Health::Ok) {
            return outcome;
        }
    }

    sqlite3_stmt* raw_statement = nullptr;
    int rc = sqlite3_prepare_v2(db.get(), "PRAGMA journal_mode=WAL", -1, &raw_statement, nullptr);
    StatementHandle journal(raw_statement);
    if (rc == SQLITE_OK && (rc = sqlite3_step(journal.get())) == SQLITE_ROW) {
        rc = SQLITE_OK;
    }
    if (rc != SQLITE_OK) {
        const Health health = HealthOf(rc);
        return {health == Health::Damaged ? Health::Unavailable : health,
                "cannot use a WAL journal: " + ErrorText(db.get(), rc)};
    }
    if (const std::string mode = ColumnText(journal.get(), 0); mode != "wal") {
        return {Health::Unavailable, "cannot use a WAL journal (journal mode stays " + mode + ")"};
    }
    journal.reset();
    // In WAL mode only FULL syncs the log on every commit; NORMAL may lose the last ones.
    rc = sqlite3_exec(db.get(), "PRAGMA synchronous=FULL", nullptr, nullptr, nullptr);
    if (rc == SQLITE_OK && fresh) {
        rc = sqlite3_exec(db.get(),
                          "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, "
                          "value NOT NULL)",
                          nullptr, nullptr, nullptr);
    }
    if (rc != SQLITE_OK) {
        return {HealthOf(rc), "cannot set up the file: " + ErrorText(db.get(), rc)};
    }
    sqlite3_db_config(db.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);

    db_ = std::move(db);
    outcome = PrepareStatements();
    if (outcome.health != Health::Ok) {
        begin_.reset();
        commit_.reset();
        rollback_.reset();
        upsert_.reset();
        delete_.reset();
        deleteAll_.reset();
        db_.reset();
        return outcome;
    }
    if (loadValues) {
        values_ = std::move(loaded);
    }
    // A new file knows nothing of what memory holds (say after moving a damaged file aside
    // while running): write all of it.
    if (fresh && !values_.empty()) {
        rewriteAll_ = true;
    }
    return {};
}

PreferenceStore::Outcome PreferenceStore::PrepareStatements() {
    const std::pair<StatementHandle*, const char*> statements[] = {
        {&begin_, "BEGIN IMMEDIATE"},
        {&commit_, "COMMIT"},
        {&rollback_, "ROLLBACK"},
        {&upsert_,
         "INSERT INTO prefs (key, value) VALUES (?1, ?2) "
         "ON CONFLICT (key) DO UPDATE SET value = excluded.value"},
        {&delete_, "DELETE FROM prefs WHERE key = ?1"},
        {&deleteAll_, "DELETE FROM prefs"},
    };
    for (const auto& [handle, sql] : statements) {
        sqlite3_stmt* statement = nullptr;
        const int rc =
            sqlite3_prepare_v3(db_.get(), sql, -1, SQLITE_PREPARE_PERSISTENT, &statement, nullptr);
        handle->reset(statement);
        if (rc != SQLITE_OK) {
            return {HealthOf(rc), "cannot prepare statements: " + ErrorText(db_.get(), rc)};
        }
    }
    return {};
}

PreferenceStore::Outcome PreferenceStore::Inspect(sqlite3* db, bool& fresh) {
    const auto failure = [db](int rc, const char* what) {
        return Outcome{HealthOf(rc), std::string(what) + ": " + ErrorText(db, rc)};
    };
    sqlite3_stmt* raw = nullptr;

    // The full check, not quick_check: that one passes a table whose index has other keys,
    // and every save of such a key would add a second row that the next start reads first.
    int rc = sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &raw, nullptr);
    StatementHandle check(raw);
    if (rc != SQLITE_OK) {
        return failure(rc, "integrity_check");
    }
    rc = sqlite3_step(check.get());
    if (rc == SQLITE_ROW) {
        if (const std::string verdict = ColumnText(check.get(), 0); verdict != "ok") {
            return {Health::Damaged, "integrity_check: " + OneLine(verdict)};
        }
    } else if (rc != SQLITE_DONE) {
        return failure(rc, "integrity_check");
    }
    check.reset();

    rc = sqlite3_prepare_v2(db,
                            "SELECT (SELECT count(*) FROM sqlite_schema), "
                            "(SELECT count(*) FROM sqlite_schema "
                            "WHERE type = 'table' AND name = 'prefs')",
                            -1, &raw, nullptr);
    StatementHandle schema(raw);
    if (rc != SQLITE_OK || (rc = sqlite3_step(schema.get())) != SQLITE_ROW) {
        return failure(rc, "reading the schema");
    }
    const int objects = sqlite3_column_int(schema.get(), 0);
    const int prefsTables = sqlite3_column_int(schema.get(), 1);
    schema.reset();
    if (objects == 0) {
        fresh = true;
        return {};
    }
    if (prefsTables != 1) {
        return {Health::Damaged, "not a preferences database: it has no prefs table"};
    }

    rc =
        sqlite3_prepare_v2(db, "SELECT name, type, pk FROM pragma_table_info('prefs') ORDER BY cid",
                           -1, &raw, nullptr);
    StatementHandle columns(raw);
    if (rc != SQLITE_OK) {
        return failure(rc, "reading the prefs table");
    }
    std::vector<std::string> shape;
    while ((rc = sqlite3_step(columns.get())) == SQLITE_ROW) {
        std::string type = ColumnText(columns.get(), 1);
        for (char& c : type) {
            c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        }
        shape.push_back(ColumnText(columns.get(), 0) + " " + type + " " +
                        std::to_string(sqlite3_column_int(columns.get(), 2)));
    }
    if (rc != SQLITE_DONE) {
        return failure(rc, "reading the prefs table");
    }
    // key is the text primary key; value has no declared type, so nothing converts values.
    if (shape != std::vector<std::string>{"key TEXT 1", "value  0"}) {
        return {Health::Damaged, "the prefs table has an unexpected shape"};
    }
    return {};
}

PreferenceStore::Outcome PreferenceStore::Load(sqlite3* db, ValueMap& values) {
    sqlite3_stmt* raw = nullptr;
    int rc = sqlite3_prepare_v2(db, "SELECT key, value FROM prefs", -1, &raw, nullptr);
    StatementHandle select(raw);
    if (rc == SQLITE_OK) {
        while ((rc = sqlite3_step(select.get())) == SQLITE_ROW) {
            std::string key = ColumnText(select.get(), 0);
            switch (sqlite3_column_type(select.get(), 1)) {
                case SQLITE_INTEGER:
                    values.emplace(std::move(key), sqlite3_column_int64(select.get(), 1));
                    break;
                case SQLITE_FLOAT:
                    values.emplace(std::move(key), sqlite3_column_double(select.get(), 1));
                    break;
                case SQLITE_TEXT:
                    values.emplace(std::move(key), ColumnText(select.get(), 1));
                    break;
                default:
                    // Blobs and NULLs (hand edits) have no typed getter; leave them in the file.
                    break;
            }
        }
    }
    if (rc != SQLITE_DONE) {
        return {HealthOf(rc), "reading values: " + ErrorText(db, rc)};
    }
    return {};
}

void PreferenceStore::LoadReadOnly(const char* state) {
    // Reading must not create a -wal or -shm here: SQLite gives new companions the mode of the
    // main file, so ones made next to a read-only file stay read-only and keep every writer out
    // even after the file is made writable again. Without a log the main file holds
    // everything and immutable mode reads it alone. A log left by a crash is read as an
    // ordinary reader when its index is there too (immutable mode as the fallback, for a
    // read-only folder).
    const bool hasLog = PathExists(WithSuffix(file_, "-wal"));
    const bool hasIndex = PathExists(WithSuffix(file_, "-shm"));
    if (hasLog && !hasIndex) {
        std::fprintf(stderr,
                     "preferences file %s %s and its log has no index; the log's changes are "
                     "not loaded but stay in the log\n",
                     file_.c_str(), state);
    }
    std::vector<const char*> queries;
    if (hasLog && hasIndex) {
        queries.push_back("?mode=ro");
    }
    queries.push_back("?immutable=1");
    for (const char* query : queries) {
        sqlite3* raw = nullptr;
        const int rc = sqlite3_open_v2(FileUri(file_, query).c_str(), &raw,
                                       SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
        DbHandle db(raw);
        if (rc != SQLITE_OK) {
            continue;
        }
        sqlite3_busy_timeout(db.get(), kBusyTimeoutMs);
        bool fresh = false;
        ValueMap loaded;
        Outcome outcome = Inspect(db.get(), fresh);
        if (outcome.health == Health::Ok && !fresh) {
            outcome = Load(db.get(), loaded);
        }
        if (outcome.health == Health::Damaged) {
            std::fprintf(stderr, "preferences file %s is damaged (%s) and cannot be moved aside\n",
                         file_.c_str(), outcome.reason.c_str());
            return;
        }
        if (outcome.health == Health::Ok) {
            values_ = std::move(loaded);
            return;
        }
    }
}

bool PreferenceStore::MoveAside(const std::string& reason) {
    const std::string stamp = TimeStamp();
    std::filesystem::path target;
    for (int counter = 1;; ++counter) {
        target = WithSuffix(
            file_, ".corrupt-" + stamp + (counter > 1 ? "-" + std::to_string(counter) : ""));
        bool taken = PathExists(target);
        for (const char* suffix : kCompanionSuffixes) {
            taken = taken || PathExists(WithSuffix(target, suffix));
        }
        if (!taken) {
            break;
        }
    }

    // Companions first: a WAL left under the old name would be replayed into the fresh file.
    std::vector<std::string> order(std::begin(kCompanionSuffixes), std::end(kCompanionSuffixes));
    order.emplace_back("");
    std::vector<std::string> moved;
    for (const std::string& suffix : order) {
        const std::filesystem::path from = WithSuffix(file_, suffix);
        if (!PathExists(from)) {
            continue;
        }
        std::error_code error;
        std::filesystem::rename(from, WithSuffix(target, suffix), error);
        if (error) {
            for (const std::string& undo : moved) {
                std::error_code ignored;
                std::filesystem::rename(WithSuffix(target, undo), WithSuffix(file_, undo), ignored);
            }
            std::fprintf(stderr,
                         "preferences file %s is damaged (%s) and cannot be moved aside: %s\n",
                         file_.c_str(), reason.c_str(), error.message().c_str());
            return false;
        }
        moved.push_back(suffix);
    }
    std::fprintf(stderr,
                 "preferences file %s is damaged (%s); moved it aside to %s and started a fresh "
                 "store\n",
                 file_.c_str(), reason.c_str(), target.c_str());
    return true;
}

PreferenceStore::Outcome PreferenceStore::WritePending() {
    sqlite3* db = db_.get();
    int rc = Run(begin_.get());
    if (rc != SQLITE_OK) {
        return {Health::Unavailable, "cannot start a transaction: " + ErrorText(db, rc)};
    }

    const auto upsert = [this](const std::string& key, const Value& value) {
        sqlite3_stmt* statement = upsert_.get();
        BindText(statement, 1, key);
        if (const auto* number = std::get_if<std::int64_t>(&value)) {
            sqlite3_bind_int64(statement, 2, *number);
        } else if (const auto* real = std::get_if<double>(&value)) {
            sqlite3_bind_double(statement, 2, *real);
        } else {
            BindText(statement, 2, std::get<std::string>(value));
        }
        return Run(statement);
    };

    if (rewriteAll_) {
        rc = Run(deleteAll_.get());
        for (auto entry = values_.begin(); rc == SQLITE_OK && entry != values_.end(); ++entry) {
            rc = upsert(entry->first, entry->second);
        }
    } else {
        for (auto key = pendingKeys_.begin(); rc == SQLITE_OK && key != pendingKeys_.end(); ++key) {
            const auto found = values_.find(*key);
            if (found != values_.end()) {
                rc = upsert(found->first, found->second);
            } else {
                BindText(delete_.get(), 1, *key);
                rc = Run(delete_.get());
            }
        }
    }
    if (rc == SQLITE_OK) {
        rc = Run(commit_.get());
    }
    if (rc != SQLITE_OK) {
        Outcome outcome{Health::Unavailable, ErrorText(db, rc)};
        // Some errors roll back by themselves; otherwise undo here so the next Save starts clean.
        if (sqlite3_get_autocommit(db) == 0) {
            Run(rollback_.get());
        }
        return outcome;
    }
    return {};
}

}  // namespace engine
