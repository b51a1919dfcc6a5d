/*
 * Chooses the per-user data and config folders from the XDG variables, falling back to folders
 * under the home directory. An override set through SetDataDir replaces the data folder until
 * Reset and leaves the config folder alone. The environment is read afresh on each lookup, and
 * only DataDir creates its folder.
 */
#include "engine/platform/AppPaths.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <optional>
#include <system_error>

namespace engine {

namespace {

constexpr const char* kFolderName = "circuit-seasons";

struct State {
    std::mutex mutex;
    std::optional<std::filesystem::path> overrideDir;
};

State& state() {
    // Built on first use, so it is ready even for calls made during static initialisation.
    static State instance;
    return instance;
}

// An environment variable usable as a base folder: set, non-empty and absolute.
std::optional<std::filesystem::path> AbsoluteEnvPath(const char* name) {
    const char* value = std::getenv(name);
    if (value == nullptr || *value == '\0') {
        return std::nullopt;
    }
    std::filesystem::path path(value);
    if (!path.is_absolute()) {
        return std::nullopt;
    }
    return path;
}

std::filesystem::path HomeDir() {
    if (auto home = AbsoluteEnvPath("HOME")) {
        return *home;
    }
    // No usable $HOME (some service environments): ask the user database.
    if (const passwd* entry = getpwuid(getuid()); entry != nullptr && entry->pw_dir != nullptr) {
        return entry->pw_dir;
    }
    // The last resort is the working directory; if that fails too, the path is empty and the
    // folders built on it become relative.
    std::error_code error;
    return std::filesystem::current_path(error);
}

std::filesystem::path ResolveDataDir() {
    if (auto xdg = AbsoluteEnvPath("XDG_DATA_HOME")) {
        return *xdg / kFolderName;
    }
    return HomeDir() / ".local" / "share" / kFolderName;
}

}  // namespace

void AppPaths::SetDataDir(const std::filesystem::path& path) {
    std::lock_guard lock(state().mutex);
    state().overrideDir = path;
}

std::filesystem::path AppPaths::DataDir() {
    std::filesystem::path dir;
    {
        // The lock covers the choice of folder only; creating it happens outside.
        std::lock_guard lock(state().mutex);
        dir = state().overrideDir ? *state().overrideDir : ResolveDataDir();
    }
    std::error_code error;
    std::filesystem::create_directories(dir, error);
    // A folder that already exists is no error. On failure the path is still returned, so callers
    // learn of it only when they use the folder.
    if (error) {
        std::fprintf(stderr, "data folder %s cannot be created: %s\n", dir.c_str(),
                     error.message().c_str());
    }
    return dir;
}

std::filesystem::path AppPaths::ConfigDir() {
    if (auto xdg = AbsoluteEnvPath("XDG_CONFIG_HOME")) {
        return *xdg / kFolderName;
    }
    return HomeDir() / ".config" / kFolderName;
}

void AppPaths::Reset() {
    std::lock_guard lock(state().mutex);
    state().overrideDir.reset();
}

}  // namespace engine
