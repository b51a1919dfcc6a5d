#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "services/parameters/ParameterConfig.h"

namespace projectparams {

// Read-only lookups of the build's service settings, loaded once per process on first use.
//
// Loading: the text asset "project-plugin-params-current" names the platform (its whole text,
// untrimmed; none = empty); the asset "project-plugin-params-config-" + platform holds the
// settings in JSON (none or unreadable = no settings). Then the player's file
// kUserFileName in the configuration folder (AppPaths::ConfigDir), in the same JSON form,
// replaces the shipped values key by key, so the web addresses can be pointed elsewhere
// without a new build. An unreadable user file is ignored with one log line.
//
// Main thread only.
class ParameterManager {
public:
    static constexpr const char* ResourceConfigPath = "project-plugin-params-config-";
    static constexpr const char* ResourceCurrentPlatformPath = "project-plugin-params-current";
    static constexpr const char* kUserFileName = "project-plugin-params.json";

    // Loads on first use.
    static ParameterManager& Instance();

    std::optional<std::string> Get(std::string_view key) const { return currentConfig.Get(key); }
    // True exactly for "YES" and "true"; false otherwise, also when absent.
    bool GetBool(std::string_view key) const;
    // The value as a decimal integer (an optional sign; blanks before and after are allowed);
    // 0 when absent, not a number or out of range.
    int GetInt(std::string_view key) const;
    ParameterConfig::Map GetAll(const ParameterConfig::Predicate& predicate) const {
        return currentConfig.GetAll(predicate);
    }

    // Forgets the loaded settings, so the next Instance loads again (tests).
    static void Reset();

    ParameterConfig currentConfig;

private:
    ParameterManager() = default;
    void LoadConfig();
    void ApplyUserFile(const std::filesystem::path& file);

    static inline std::unique_ptr<ParameterManager> instance;
};

// The decimal reading GetInt applies, for other settings read as numbers.
std::optional<int> ParseDecimalInt(std::string_view text);

}  // namespace projectparams
