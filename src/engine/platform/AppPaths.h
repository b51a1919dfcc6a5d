#pragma once

#include <filesystem>

namespace engine {

// The per-user folder that holds the player's data (preferences, recordings).
// Chosen in this order: the folder given with --data-dir (SetDataDir), then
// $XDG_DATA_HOME/circuit-seasons, then $HOME/.local/share/circuit-seasons. Relative or empty
// XDG_DATA_HOME / HOME values are ignored, as the XDG base directory rules ask.
// Thread-safe.
class AppPaths {
public:
    // Overrides the folder for the rest of the run (the --data-dir option).
    static void SetDataDir(const std::filesystem::path& path);

    // The data folder, created with its parents if missing. If it cannot be created the path
    // is still returned (and one line goes to stderr); opening files there then fails softly.
    static std::filesystem::path DataDir();

    // The per-user configuration folder: $XDG_CONFIG_HOME/circuit-seasons, else
    // $HOME/.config/circuit-seasons (same rules for unusable values). Only read from, so it is
    // not created.
    static std::filesystem::path ConfigDir();

    // Forgets the override, so the environment decides again (tests).
    static void Reset();
};

}  // namespace engine
