#pragma once

#include "engine/core/AsyncOperation.h"

namespace engine {

enum class RuntimePlatform { Linux, Android, IPhone };

// Process-level facts and requests.
class Application {
public:
    static RuntimePlatform platform() { return platform_; }
    static void SetPlatform(RuntimePlatform p) { platform_ = p; }
    // Asks the frame loop to stop after the current frame.
    static void Quit() { quitRequested_ = true; }
    static bool quitRequested() { return quitRequested_; }
    static void ClearQuit() { quitRequested_ = false; }
    // The priority that background scene loads started from now on take.
    static ThreadPriority backgroundLoadingPriority() { return backgroundLoadingPriority_; }
    static void SetBackgroundLoadingPriority(ThreadPriority p) { backgroundLoadingPriority_ = p; }

private:
    static inline RuntimePlatform platform_ = RuntimePlatform::Linux;
    static inline bool quitRequested_ = false;
    static inline ThreadPriority backgroundLoadingPriority_ = ThreadPriority::Normal;
};

}  // namespace engine
