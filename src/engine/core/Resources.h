#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/ObjectTemplate.h"

namespace engine {

// Templates and text assets by resource path ("GameModes/CountryDuel", "Common/Text/names").
// Templates are registered by code; text assets are files under the assets folder with the
// path plus ".txt", ".json" or ".bytes" (or the exact name). A missing resource gives none.
class Resources {
public:
    static void RegisterTemplate(std::string path, TemplatePtr objectTemplate);
    static TemplatePtr LoadTemplate(std::string_view path);
    static std::optional<std::string> LoadText(std::string_view path);
    // The same with the file it came from, for messages that name it.
    struct TextAsset {
        std::filesystem::path file;
        std::string text;
    };
    static std::optional<TextAsset> LoadTextAsset(std::string_view path);

    // The assets folder, in this order: the one set at start-up, $CS_ASSETS_DIR, the installed
    // game's <prefix>/share/circuit-seasons when the executable runs as <prefix>/bin/...,
    // else the source tree's folder the game was built from. So an installed game runs from
    // any working folder and the build's executable still finds the assets it was built with.
    static void SetAssetsDir(std::filesystem::path dir);
    static std::filesystem::path AssetsDir();
};

}  // namespace engine
