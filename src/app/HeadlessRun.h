#pragma once

#include <string>

#include "app/LaunchOptions.h"

namespace app {

// Runs the game without a window for a fixed number of frames of fixed real time, so the
// same options give the same run. Returns the one-line summary it prints.
class HeadlessRun {
public:
    explicit HeadlessRun(const LaunchOptions& options) : options_(options) {}
    std::string Run();

private:
    LaunchOptions options_;
};

}  // namespace app
