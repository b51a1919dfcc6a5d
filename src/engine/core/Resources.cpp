/*
 * Finds templates and text assets by resource path. Template calls are passed on to the engine's
 * registry; a text lookup checks the path, joins it to the assets folder and reads the first
 * matching file whole. The folder is worked out again for each lookup, so SetAssetsDir affects the
 * lookups made after it, and no text is cached here.
 */
#include "engine/core/Resources.h"

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <utility>

#include "engine/core/Engine.h"

namespace engine {

namespace {
// A function-local static is built on first use, so the override can be set before this file's own
// statics exist. An empty path means none was set.
std::filesystem::path& AssetsDirOverride() {
    static std::filesystem::path dir;
    return dir;
}

// Resource paths are relative names inside the assets folder; anything that could climb out
// of it is not a resource.
bool IsSafeResourcePath(std::string_view path) {
    // An embedded NUL would cut the name short at the system call, so the file opened would not be
    // the one checked.
    if (path.empty() || path.front() == '/' || path.find('\\') != std::string_view::npos ||
        path.find('\0') != std::string_view::npos) {
        return false;
    }
    size_t start = 0;
    // The bound is <= so that a trailing slash is seen: for "a/" start becomes 2, equal to the
    // size, and the empty last part is refused. "a//b" fails on its middle part.
    while (start <= path.size()) {
        const size_t slash = path.find('/', start);
        const std::string_view part = path.substr(
            start, slash == std::string_view::npos ? std::string_view::npos : slash - start);
        if (part.empty() || part == "." || part == "..") {
            return false;
        }
        if (slash == std::string_view::npos) {
            break;
        }
        start = slash + 1;
    }
    return true;
}

// <prefix>/share/circuit-seasons for an executable at <prefix>/bin/circuit-seasons (the
// install layout), or empty when that folder does not exist (the build's executable).
std::filesystem::path InstalledAssetsDir(const std::filesystem::path& executable) {
    const std::filesystem::path dir =
        (executable.parent_path() / CS_INSTALLED_ASSETS_FROM_BIN).lexically_normal();
    // With an error code, a folder that is missing or unreadable gives false instead of an
    // exception.
    std::error_code ec;
    return std::filesystem::is_directory(dir, ec) ? dir : std::filesystem::path();
}
}  // namespace

void Resources::RegisterTemplate(std::string path, TemplatePtr objectTemplate) {
    Engine::Get().RegisterTemplate(std::move(path), std::move(objectTemplate));
}

TemplatePtr Resources::LoadTemplate(std::string_view path) {
    return Engine::Get().FindTemplate(path);
}

void Resources::SetAssetsDir(std::filesystem::path dir) {
    AssetsDirOverride() = std::move(dir);
}

std::filesystem::path Resources::AssetsDir() {
    if (!AssetsDirOverride().empty()) {
        return AssetsDirOverride();
    }
    if (const char* env = std::getenv("CS_ASSETS_DIR"); env != nullptr && *env != '\0') {
        return env;
    }
    // Where this process's executable lives does not change while it runs.
    static const std::filesystem::path installed = [] {
        std::error_code ec;
        const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
        // A failed link read gives an empty path, which sends AssetsDir on to the build's default.
        return ec ? std::filesystem::path() : InstalledAssetsDir(self);
    }();
    if (!installed.empty()) {
        return installed;
    }
    return CS_DEFAULT_ASSETS_DIR;
}

std::optional<std::string> Resources::LoadText(std::string_view path) {
    auto asset = LoadTextAsset(path);
    if (!asset) {
        return std::nullopt;
    }
    return std::move(asset->text);
}

std::optional<Resources::TextAsset> Resources::LoadTextAsset(std::string_view path) {
    if (!IsSafeResourcePath(path)) {
        return std::nullopt;
    }
    const std::filesystem::path base = AssetsDir() / std::filesystem::path(std::string(path));
    // The order settles which file wins when several share a name: "names" gives names.txt before
    // names.json. The exact name is tried last.
    for (const char* extension : {".txt", ".json", ".bytes", ""}) {
        std::filesystem::path file = base;
        // Appends to the name, where replace_extension would drop whatever follows a dot already
        // in it.
        file += extension;
        std::error_code ec;
        if (!std::filesystem::is_regular_file(file, ec)) {
            continue;
        }
        std::ifstream in(file, std::ios::binary);
        if (!in) {
            continue;
        }
        std::ostringstream text;
        text << in.rdbuf();
        return TextAsset{std::move(file), text.str()};
    }
    return std::nullopt;
}

}  // namespace engine
