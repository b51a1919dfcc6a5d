#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace app {

// What the command line asked for.
struct LaunchOptions {
    bool headless = false;
    bool fullscreen = false;
    bool showHelp = false;
    bool showVersion = false;
    int frames = 600;
    uint64_t seed = 1;
    std::string dataDir;  // empty: the per-user default
};

// The result of reading the command line: options, or the reason they could not be read.
struct ParseResult {
    std::optional<LaunchOptions> options;
    std::string error;
};

// Reads the arguments after the program name. Never throws; a bad flag or value is an error.
ParseResult ParseCommandLine(const std::vector<std::string>& args);

// The --help text.
std::string UsageText();

}  // namespace app
