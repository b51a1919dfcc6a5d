#include "app/LaunchOptions.h"

#include <charconv>
#include <limits>
#include <string_view>

namespace app {
namespace {

template <class T>
bool ParseNumber(std::string_view text, T& out) {
    if (text.empty() || text.front() == '+' || text.front() == '-') {
        return false;
    }
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size();
}

}  // namespace

std::string UsageText() {
    return "Usage: circuit-seasons [options]\n"
           "\n"
           "Races a career of five seasons on five tracks. Opens a window where a display\n"
           "exists; --headless runs without one and prints what happened.\n"
           "\n"
           "Options:\n"
           "  --headless         run without a window, with fixed frame times\n"
           "  --frames N         frames to run headless (default 600, N >= 1)\n"
           "  --seed S           seed of the game's random generator (default 1)\n"
           "  --data-dir DIR     folder for the player's data\n"
           "                     (default $XDG_DATA_HOME/circuit-seasons)\n"
           "  --fullscreen       open the window fullscreen\n"
           "  --help             show this text and exit\n"
           "  --version          show the version and exit\n";
}

ParseResult ParseCommandLine(const std::vector<std::string>& args) {
    LaunchOptions options;
    auto fail = [](std::string message) { return ParseResult{std::nullopt, std::move(message)}; };

    for (size_t i = 0; i < args.size(); ++i) {
        std::string_view arg = args[i];
        std::string_view value;
        bool hasInlineValue = false;
        if (arg.starts_with("--")) {
            if (auto eq = arg.find('='); eq != std::string_view::npos) {
                value = arg.substr(eq + 1);
                arg = arg.substr(0, eq);
                hasInlineValue = true;
            }
        }
        const bool takesValue = arg == "--frames" || arg == "--seed" || arg == "--data-dir";
        if (takesValue && !hasInlineValue) {
            if (i + 1 >= args.size()) {
                return fail("option " + std::string(arg) + " needs a value");
            }
            value = args[++i];
        } else if (!takesValue && hasInlineValue) {
            return fail("option " + std::string(arg) + " takes no value");
        }

        if (arg == "--headless") {
            options.headless = true;
        } else if (arg == "--fullscreen") {
            options.fullscreen = true;
        } else if (arg == "--help" || arg == "-h") {
            options.showHelp = true;
        } else if (arg == "--version") {
            options.showVersion = true;
        } else if (arg == "--frames") {
            if (!ParseNumber(value, options.frames) || options.frames < 1) {
                return fail("--frames needs a whole number of at least 1, not '" +
                            std::string(value) + "'");
            }
        } else if (arg == "--seed") {
            if (!ParseNumber(value, options.seed)) {
                return fail("--seed needs a non-negative whole number, not '" + std::string(value) +
                            "'");
            }
        } else if (arg == "--data-dir") {
            if (value.empty()) {
                return fail("--data-dir needs a folder");
            }
            options.dataDir = std::string(value);
        } else {
            return fail("unknown option '" + std::string(arg) + "'");
        }
    }
    return ParseResult{options, ""};
}

}  // namespace app
