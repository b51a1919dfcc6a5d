/*
 * Reads the command line, chooses one way to run and turns the result into the process's exit
 * code. Help and version come first, then career commands, then a window if there is a display,
 * and otherwise a headless run. Exceptions end in main, which also checks that the output was
 * really written.
 */
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <exception>
#include <string>
#include <vector>

#include "app/CareerCommands.h"
#include "app/HeadlessRun.h"
#include "app/LaunchOptions.h"
#include "app/WindowRun.h"
#include "engine/platform/AppPaths.h"
#include "engine/render/Window.h"

#ifndef CS_VERSION
#define CS_VERSION "unknown"
#endif

namespace {

int Run(const std::vector<std::string>& args) {
    app::ParseResult parsed = app::ParseCommandLine(args);
    if (!parsed.options) {
        std::fprintf(stderr, "circuit-seasons: %s\nTry 'circuit-seasons --help' for more.\n",
                     parsed.error.c_str());
        return 2;
    }
    const app::LaunchOptions& options = *parsed.options;
    if (options.showHelp) {
        std::fputs(app::UsageText().c_str(), stdout);
        return 0;
    }
    if (options.showVersion) {
        std::printf("circuit-seasons %s\n", CS_VERSION);
        return 0;
    }
    // Has to come before the runs below, since WindowRun opens the preferences under this
    // directory.
    if (!options.dataDir.empty()) {
        engine::AppPaths::SetDataDir(options.dataDir);
    }
    const auto finish = [](const app::HeadlessRun::Outcome& outcome) {
        std::fputs(outcome.output.c_str(), stdout);
        std::fputs(outcome.error.c_str(), stderr);
        return outcome.exitCode;
    };
    if (options.CareerCommand()) {
        return finish(app::CareerCommands(options).Run());
    }
    // Without a display the run falls through to the headless one, even if that was not asked for.
    if (!options.headless && engine::Window::DisplayAvailable()) {
        return app::WindowRun(options).Run();
    }
    // Refused rather than ignored, with the same code 2 as a bad command line.
    if (!options.presses.empty() || !options.screenshotPath.empty() ||
        !options.scriptPath.empty()) {
        std::fputs("circuit-seasons: --press, --screenshot and --script need a display\n", stderr);
        return 2;
    }
    return finish(app::HeadlessRun(options).Run());
}

}  // namespace

int main(int argc, char** argv) {
    // Stays 1 when Run throws, so an exception counts as failure.
    int exitCode = 1;
    try {
        exitCode = Run(std::vector<std::string>(argv + 1, argv + argc));
    } catch (const std::exception& e) {
        std::fprintf(stderr, "circuit-seasons: %s\n", e.what());
    } catch (...) {
        std::fputs("circuit-seasons: stopped by an unknown error\n", stderr);
    }
    // A full disk or a closed standard output loses what was printed: that is no success.
    const bool flushed = std::fflush(stdout) == 0;
    // Saved at once, because the printing below may change errno.
    const int error = errno;
    // The error flag also catches a write that failed earlier, when the last flush had nothing
    // left to do.
    if (!flushed || std::ferror(stdout) != 0) {
        std::fprintf(stderr, "circuit-seasons: the output could not be written: %s\n",
                     std::strerror(error));
        return exitCode != 0 ? exitCode : 1;
    }
    return exitCode;
}
