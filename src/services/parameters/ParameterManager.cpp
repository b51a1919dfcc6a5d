/*
 * Builds one shared set of settings from layered sources and answers typed lookups from it. The
 * first Instance call runs LoadConfig, which reads the shipped asset and then lays the player's
 * file over it; later calls return the same object. The typed getters convert the stored string
 * anew on each call, with ParseDecimalInt doing the number reading.
 */
#include "services/parameters/ParameterManager.h"

#include <charconv>
#include <fstream>
#include <sstream>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/platform/AppPaths.h"

namespace projectparams {

namespace {

bool IsBlank(char c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}

}  // namespace

// Trims blanks, takes one optional sign and demands that the rest is a number. " +12 " becomes
// "+12", then "12", and gives 12; "-5" gives -5.
std::optional<int> ParseDecimalInt(std::string_view text) {
    while (!text.empty() && IsBlank(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && IsBlank(text.back())) {
        text.remove_suffix(1);
    }
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
        // std::from_chars takes a minus but no plus, so the plus is dropped by hand. Without this
        // test "+-5" would read as -5.
        if (!text.empty() && text.front() == '-') {
            return std::nullopt;
        }
    }
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Parsing stops at the first foreign character, so "12x" yields 12 with end short of the
    // text's end and is refused here; a value too large for int sets error.
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return value;
}

ParameterManager& ParameterManager::Instance() {
    if (!instance) {
        instance.reset(new ParameterManager());
        instance->LoadConfig();
    }
    return *instance;
}

// References obtained from Instance before this call dangle afterwards.
void ParameterManager::Reset() {
    instance.reset();
}

bool ParameterManager::GetBool(std::string_view key) const {
    const std::optional<std::string> value = Get(key);
    return value && (*value == "YES" || *value == "true");
}

int ParameterManager::GetInt(std::string_view key) const {
    const std::optional<std::string> value = Get(key);
    return value ? ParseDecimalInt(*value).value_or(0) : 0;
}

void ParameterManager::LoadConfig() {
    const std::string platform =
        engine::Resources::LoadText(ResourceCurrentPlatformPath).value_or("");
    if (const auto text = engine::Resources::LoadText(ResourceConfigPath + platform)) {
        if (auto config = ParameterConfig::FromJson(*text)) {
            // If parsing fails, currentConfig stays empty and the player's file below is still
            // applied.
            currentConfig = std::move(*config);
        } else {
            engine::LogWarning(std::string("the project parameters ") + ResourceConfigPath +
                               platform + " are not readable JSON");
        }
    }
    ApplyUserFile(engine::AppPaths::ConfigDir() / kUserFileName);
}

void ParameterManager::ApplyUserFile(const std::filesystem::path& file) {
    std::error_code error;
    // The overload with an error code does not throw, and a missing file is the normal case, so it
    // passes without a log line.
    if (!std::filesystem::is_regular_file(file, error)) {
        return;
    }
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    const std::optional<ParameterConfig> user = ParameterConfig::FromJson(text.str());
    if (!in || !user) {
        engine::LogWarning("ignoring " + file.string() + ": not readable project parameters");
        return;
    }
    for (const auto& [key, value] : user->parameters) {
        currentConfig.parameters.insert_or_assign(key, value);
    }
}

}  // namespace projectparams
