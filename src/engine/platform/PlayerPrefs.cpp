/*
 * Forwards static preference calls to one shared PreferenceStore, each under the shared mutex.
 * Getters, setters and Save reach the store through Current, which opens the default file when
 * none is open, so even a read can open it. Open and Close replace or drop the store directly.
 * After Close, the next access therefore opens the default file, whichever file was open before.
 */
#include "engine/platform/PlayerPrefs.h"

#include <memory>
#include <mutex>
#include <utility>

#include "engine/platform/AppPaths.h"
#include "engine/platform/PreferenceStore.h"

namespace engine {

namespace {

// The mutex guards the pointer as well as the store's contents, since Open and Close change it.
struct Shared {
    std::mutex mutex;
    std::unique_ptr<PreferenceStore> store;
};

Shared& shared() {
    static Shared instance;
    return instance;
}

// The open store, opening the default one on first use. Call with the lock held.
PreferenceStore& Current() {
    // A reference, so the store opened below is kept for later calls.
    auto& store = shared().store;
    if (!store) {
        store = PreferenceStore::Open(AppPaths::DataDir() / PlayerPrefs::kDefaultFileName);
    }
    return *store;
}

}  // namespace

void PlayerPrefs::Open(const std::filesystem::path& file) {
    std::lock_guard lock(shared().mutex);
    // The old store saves as it closes, before the new one reads its file (it may be the same).
    shared().store.reset();
    shared().store = PreferenceStore::Open(file);
}

void PlayerPrefs::OpenDefault() {
    // Takes no lock here: Open locks the mutex, which is not recursive.
    Open(AppPaths::DataDir() / kDefaultFileName);
}

void PlayerPrefs::Close() {
    std::lock_guard lock(shared().mutex);
    shared().store.reset();
}

int PlayerPrefs::GetInt(std::string_view key, int def) {
    std::lock_guard lock(shared().mutex);
    return Current().GetInt(key, def);
}

float PlayerPrefs::GetFloat(std::string_view key, float def) {
    std::lock_guard lock(shared().mutex);
    return Current().GetFloat(key, def);
}

std::string PlayerPrefs::GetString(std::string_view key, std::string def) {
    std::lock_guard lock(shared().mutex);
    // def is this call's own copy, so it can be moved on.
    return Current().GetString(key, std::move(def));
}

void PlayerPrefs::SetInt(std::string_view key, int value) {
    std::lock_guard lock(shared().mutex);
    Current().SetInt(key, value);
}

void PlayerPrefs::SetFloat(std::string_view key, float value) {
    std::lock_guard lock(shared().mutex);
    Current().SetFloat(key, value);
}

void PlayerPrefs::SetString(std::string_view key, std::string_view value) {
    std::lock_guard lock(shared().mutex);
    Current().SetString(key, value);
}

void PlayerPrefs::SetStrings(
    std::initializer_list<std::pair<std::string_view, std::string_view>> keyValues) {
    std::lock_guard lock(shared().mutex);
    Current().SetStrings(keyValues);
}

bool PlayerPrefs::HasKey(std::string_view key) {
    std::lock_guard lock(shared().mutex);
    return Current().HasKey(key);
}

void PlayerPrefs::DeleteKey(std::string_view key) {
    std::lock_guard lock(shared().mutex);
    Current().DeleteKey(key);
}

// With no store open, this opens the default one and clears that.
void PlayerPrefs::DeleteAll() {
    std::lock_guard lock(shared().mutex);
    Current().DeleteAll();
}

bool PlayerPrefs::Save() {
    std::lock_guard lock(shared().mutex);
    return Current().Save();
}

}  // namespace engine
