#include <cstdio>
#include <string>
#include <vector>

#include "app/HeadlessRun.h"
#include "app/LaunchOptions.h"
#include "engine/platform/AppPaths.h"

#ifndef CS_VERSION
#define CS_VERSION "unknown"
#endif

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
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
    if (!options.dataDir.empty()) {
        engine::AppPaths::SetDataDir(options.dataDir);
    }
    // The window comes with the renderer; until then every run is headless.
    app::HeadlessRun::Outcome outcome = app::HeadlessRun(options).Run();
    std::fputs(outcome.output.c_str(), stdout);
    return outcome.exitCode;
}
