#pragma once

#include <cstdlib>
#include <filesystem>

#include "engine/platform/AppPaths.h"

namespace bench_app {

// Player data of the runs goes to a folder of its own, removed at exit.
inline void UseScratchDataDir() {
    static const std::filesystem::path dir = [] {
        char pattern[] = "/tmp/cs-bench-app-XXXXXX";
        std::filesystem::path made = mkdtemp(pattern) ? pattern : "/tmp";
        std::atexit([] { std::filesystem::remove_all(dir); });
        return made;
    }();
    engine::AppPaths::SetDataDir(dir);
}

}  // namespace bench_app
