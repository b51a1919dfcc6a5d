#pragma once

#include <string>

#include "app/LaunchOptions.h"

namespace app {

// Runs the game without a window with fixed frame times, so the same options give the same
// run: a race when a track or a career race is given, else the empty scene for a number of
// frames.
class HeadlessRun {
public:
    // A race not over within the maximum game time or the frames.
    static constexpr int kExitNotFinished = 3;

    struct Outcome {
        int exitCode = 0;
        std::string output;  // for standard output, ending in a line break
        std::string error;   // for standard error, the same
    };

    explicit HeadlessRun(const LaunchOptions& options) : options_(options) {}
    Outcome Run();

private:
    Outcome RunEmptyScene();
    LaunchOptions options_;
};

}  // namespace app
