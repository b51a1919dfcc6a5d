#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Opens a web address in the player's browser (a store page, a policy page).
//
// Only an address that WebAddress accepts (http or https, with a host, printable ASCII, not
// over-long) is opened; anything else is refused with one log line. The address goes to
// xdg-open as one argument of its own: the program is started directly (posix_spawnp), never
// through a shell, so nothing in the address is read as a command. The launcher can be
// replaced, so tests see what would run without starting a browser.
//
// Main thread only.
class WebOpener {
public:
    // Runs argv[0] with the arguments argv; true if it started.
    using Launcher = std::function<bool(const std::vector<std::string>& argv)>;

    static constexpr const char* kProgram = "xdg-open";

    // True if the address was acceptable and the launcher started.
    static bool OpenURL(std::string_view address);

    // Empty: back to StartDetached.
    static void SetLauncher(Launcher launcher);

    // Starts argv[0] (looked up in PATH) with stdin from /dev/null and does not wait for it.
    // Programs started earlier that have ended are reaped on the next call.
    static bool StartDetached(const std::vector<std::string>& argv);
    // Waits until every program started by StartDetached has ended (tests, shutdown).
    static void WaitForStarted();
};

}  // namespace engine
