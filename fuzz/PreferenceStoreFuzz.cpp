// Opening a preference file whose bytes are the input: the store opens it or moves it aside,
// every key it holds reads with every getter, and a value whose save is confirmed is there
// when the file is opened again.
#include <sqlite3.h>

#include <fstream>
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "engine/platform/PreferenceStore.h"

namespace {

fuzz::ScratchFolder& Folder() {
    static fuzz::ScratchFolder folder;
    return folder;
}

// The keys of the file's prefs table, as far as SQLite can read them.
std::vector<std::string> KeysIn(const std::filesystem::path& file) {
    std::vector<std::string> keys;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* select = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT key FROM prefs LIMIT 64", -1, &select, nullptr) ==
            SQLITE_OK) {
            while (sqlite3_step(select) == SQLITE_ROW) {
                const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(select, 0));
                keys.emplace_back(text != nullptr ? text : "");
            }
        }
        sqlite3_finalize(select);
    }
    sqlite3_close_v2(db);
    return keys;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Folder().Empty();
    const std::filesystem::path file = Folder().path() / "prefs.db";
    std::ofstream(file, std::ios::binary)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    const std::vector<std::string> keys = KeysIn(file);

    bool saved = false;
    {
        const auto store = engine::PreferenceStore::Open(file);
        for (const std::string& key : keys) {
            store->HasKey(key);
            store->GetInt(key);
            store->GetFloat(key);
            store->GetString(key);
        }
        store->SetInt("fuzz", 7);
        store->SetString("fuzzText", "seven");
        saved = store->Save();
    }
    if (saved) {
        const auto store = engine::PreferenceStore::Open(file);
        fuzz::Expect(store->GetInt("fuzz") == 7 && store->GetString("fuzzText") == "seven",
                     "a confirmed save is there when the file is opened again");
    }
    return 0;
}
