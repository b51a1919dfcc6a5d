#pragma once

#include <filesystem>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>

namespace engine {

// Process-wide preference store behind static calls, as game code expects. Used before any
// Open, it opens the default file (prefs.db in AppPaths::DataDir()). Thread-safe: every call
// holds one lock. The store is closed, and what is pending saved, at Close or at process exit.
class PlayerPrefs {
public:
    // Switches to the store in `file`, saving and closing the current one.
    static void Open(const std::filesystem::path& file);
    static void OpenDefault();
    static void Close();

    static int GetInt(std::string_view key, int def = 0);
    static float GetFloat(std::string_view key, float def = 0);
    static std::string GetString(std::string_view key, std::string def = "");
    static void SetInt(std::string_view key, int value);
    static void SetFloat(std::string_view key, float value);
    static void SetString(std::string_view key, std::string_view value);
    // Sets every pair under one hold of the lock, so no Save from any thread writes some of
    // them without the others (a record and its digest).
    static void SetStrings(
        std::initializer_list<std::pair<std::string_view, std::string_view>> keyValues);
    static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();
    // False if the pending changes could not be written; they stay pending.
    static bool Save();

    // The default file's name inside the data folder.
    static constexpr const char* kDefaultFileName = "prefs.db";
};

}  // namespace engine
