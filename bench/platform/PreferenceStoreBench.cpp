// Preference store costs: durable saves of a profile-sized record against raw SQLite doing the
// same writes (with and without the sync), plus reads and opening.
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <system_error>
#include <variant>
#include <vector>

#include "engine/platform/PreferenceStore.h"

namespace {

constexpr int kCycles = 1000;

// A fresh folder for one benchmark run, removed afterwards.
class ScratchFolder {
public:
    ScratchFolder() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "cs-prefs-bench-XXXXXX").string();
        if (mkdtemp(pattern.data()) != nullptr) {
            path_ = pattern;
        }
    }
    ~ScratchFolder() {
        std::error_code error;
        std::filesystem::remove_all(path_, error);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    bool Ok() const { return !path_.empty(); }
    std::filesystem::path File() const { return path_ / "prefs.db"; }

private:
    std::filesystem::path path_;
};

using Value = std::variant<int, float, std::string>;
struct Entry {
    std::string key;
    Value value;
};

// A saved profile as the career writes it: 40 keys, three of them long strings (the player
// record, the garage and the season results), the rest counters and settings. `cycle` changes
// every value so each save really writes all of them.
std::vector<Entry> Profile(int cycle) {
    std::vector<Entry> entries;
    std::string player = "赛车手 Ada #" + std::to_string(cycle) + ";";
    while (player.size() < 400) {
        player += "licence:A;team:North;";
    }
    std::string garage;
    for (int car = 0; car < 120; ++car) {
        garage += std::to_string((car * 7 + cycle) % 10) + ";";
    }
    std::string results;
    for (int race = 0; race < 150; ++race) {
        results += std::to_string((race + cycle) % 8 + 1) + ",";
    }
    entries.push_back({"Player", player});
    entries.push_back({"GarageCars", garage});
    entries.push_back({"SeasonResults", results});
    for (int i = 0; i < 27; ++i) {
        entries.push_back({"Stat" + std::to_string(i), cycle * 31 + i});
    }
    for (int i = 0; i < 10; ++i) {
        entries.push_back({"Option" + std::to_string(i), 0.1f * static_cast<float>(i + cycle % 5)});
    }
    return entries;
}

// The records are built before timing starts so only the store's work is measured.
std::vector<std::vector<Entry>> Records() {
    std::vector<std::vector<Entry>> records;
    for (int cycle = 0; cycle < kCycles; ++cycle) {
        records.push_back(Profile(cycle));
    }
    return records;
}

void ReportTotal(benchmark::State& state, std::chrono::steady_clock::duration total) {
    state.counters["total_ms"] = std::chrono::duration<double, std::milli>(total).count();
    state.SetItemsProcessed(state.iterations());
}

// One cycle: set the 40 keys of the profile, then a durable Save.
void BM_StoreSetAndSaveProfile(benchmark::State& state) {
    ScratchFolder folder;
    if (!folder.Ok()) {
        state.SkipWithError("cannot make a scratch folder");
        return;
    }
    auto store = engine::PreferenceStore::Open(folder.File());
    const auto records = Records();
    std::size_t cycle = 0;
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        for (const Entry& entry : records[cycle++ % records.size()]) {
            if (const int* number = std::get_if<int>(&entry.value)) {
                store->SetInt(entry.key, *number);
            } else if (const float* real = std::get_if<float>(&entry.value)) {
                store->SetFloat(entry.key, *real);
            } else {
                store->SetString(entry.key, std::get<std::string>(entry.value));
            }
        }
        if (!store->Save()) {
            state.SkipWithError("save failed");
            break;
        }
    }
    ReportTotal(state, std::chrono::steady_clock::now() - start);
}
BENCHMARK(BM_StoreSetAndSaveProfile)
    ->Iterations(kCycles)
    ->UseRealTime()
    ->Unit(benchmark::kMicrosecond);

// Baseline: the same 40 upserts in one transaction through raw SQLite on the same table, WAL
// journal, with the given synchronous mode (FULL as the store uses, OFF for no sync at all).
void BM_RawSqliteUpsertCommit(benchmark::State& state, const char* synchronous) {
    ScratchFolder folder;
    sqlite3* db = nullptr;
    if (!folder.Ok() || sqlite3_open(folder.File().c_str(), &db) != SQLITE_OK) {
        sqlite3_close(db);
        state.SkipWithError("cannot open the database");
        return;
    }
    const std::string setup =
        std::string("PRAGMA journal_mode=WAL; PRAGMA synchronous=") + synchronous +
        "; CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, value NOT NULL)";
    sqlite3_stmt* upsert = nullptr;
    if (sqlite3_exec(db, setup.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK ||
        sqlite3_prepare_v2(db,
                           "INSERT INTO prefs (key, value) VALUES (?1, ?2) "
                           "ON CONFLICT (key) DO UPDATE SET value = excluded.value",
                           -1, &upsert, nullptr) != SQLITE_OK) {
        sqlite3_close(db);
        state.SkipWithError("cannot set up the database");
        return;
    }
    const auto records = Records();
    std::size_t cycle = 0;
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        bool ok = sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK;
        for (const Entry& entry : records[cycle++ % records.size()]) {
            sqlite3_bind_text(upsert, 1, entry.key.c_str(), -1, SQLITE_STATIC);
            if (const int* number = std::get_if<int>(&entry.value)) {
                sqlite3_bind_int(upsert, 2, *number);
            } else if (const float* real = std::get_if<float>(&entry.value)) {
                sqlite3_bind_double(upsert, 2, *real);
            } else {
                const std::string& text = std::get<std::string>(entry.value);
                sqlite3_bind_text(upsert, 2, text.c_str(), static_cast<int>(text.size()),
                                  SQLITE_STATIC);
            }
            ok = ok && sqlite3_step(upsert) == SQLITE_DONE;
            sqlite3_reset(upsert);
        }
        ok = ok && sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK;
        if (!ok) {
            state.SkipWithError(sqlite3_errmsg(db));
            break;
        }
    }
    ReportTotal(state, std::chrono::steady_clock::now() - start);
    sqlite3_finalize(upsert);
    sqlite3_close(db);
}
BENCHMARK_CAPTURE(BM_RawSqliteUpsertCommit, SyncFull, "FULL")
    ->Iterations(kCycles)
    ->UseRealTime()
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_RawSqliteUpsertCommit, NoSync, "OFF")
    ->Iterations(kCycles)
    ->UseRealTime()
    ->Unit(benchmark::kMicrosecond);

// Reads as the menus do them: the three long strings and the counters of a saved profile.
void BM_GetProfile(benchmark::State& state) {
    ScratchFolder folder;
    auto store = engine::PreferenceStore::Open(folder.File());
    const std::vector<Entry> profile = Profile(1);
    for (const Entry& entry : profile) {
        if (const int* number = std::get_if<int>(&entry.value)) {
            store->SetInt(entry.key, *number);
        } else if (const float* real = std::get_if<float>(&entry.value)) {
            store->SetFloat(entry.key, *real);
        } else {
            store->SetString(entry.key, std::get<std::string>(entry.value));
        }
    }
    store->Save();
    for (auto _ : state) {
        for (const Entry& entry : profile) {
            if (std::holds_alternative<std::string>(entry.value)) {
                benchmark::DoNotOptimize(store->GetString(entry.key));
            } else {
                benchmark::DoNotOptimize(store->GetInt(entry.key));
            }
        }
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(profile.size()));
}
BENCHMARK(BM_GetProfile);

// Opening an existing store: open, quick_check, schema check and loading 200 keys.
void BM_OpenStore(benchmark::State& state) {
    ScratchFolder folder;
    {
        auto store = engine::PreferenceStore::Open(folder.File());
        for (int i = 0; i < 200; ++i) {
            store->SetInt("key" + std::to_string(i), i);
        }
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(engine::PreferenceStore::Open(folder.File()));
    }
}
BENCHMARK(BM_OpenStore)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
