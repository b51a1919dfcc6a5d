#pragma once

#include <cstdint>

namespace engine {

class Engine;

// The game clock. Game time runs at real time x timeScale; physics steps at a fixed size of game
// time, accumulated per frame. Inside a fixed step deltaTime() reads the fixed step size.
class Time {
public:
    static float deltaTime() { return inFixedStep_ ? fixedDeltaTime_ : deltaTime_; }
    static float unscaledDeltaTime() { return unscaledDeltaTime_; }
    // Game-clock seconds since the engine started (scaled).
    static double time() { return inFixedStep_ ? fixedTime_ : time_; }
    static double unscaledTime() { return unscaledTime_; }
    // Real seconds since start: wall clock in a window, the sum of fixed frame times headless.
    static double realtimeSinceStartup() { return realtime_; }
    static double fixedTime() { return fixedTime_; }

    static float timeScale() { return timeScale_; }
    // Negative scales read as 0; a non-finite scale is refused (the scale stays).
    static void SetTimeScale(float scale);
    static float fixedDeltaTime() { return fixedDeltaTime_; }
    static void SetFixedDeltaTime(float seconds);
    // Longest game time one frame may cover, so a stall cannot spiral into endless steps.
    static float maximumDeltaTime() { return maximumDeltaTime_; }
    // Only positive, finite values are taken.
    static void SetMaximumDeltaTime(float seconds);

    static int targetFrameRate() { return targetFrameRate_; }
    static void SetTargetFrameRate(int fps) { targetFrameRate_ = fps > 0 ? fps : 60; }
    static int64_t frameCount() { return frameCount_; }
    static bool inFixedTimeStep() { return inFixedStep_; }

private:
    friend class Engine;
    static void Reset();

    static inline float deltaTime_ = 0.0f;
    static inline float unscaledDeltaTime_ = 0.0f;
    static inline double time_ = 0.0;
    static inline double unscaledTime_ = 0.0;
    static inline double realtime_ = 0.0;
    static inline double fixedTime_ = 0.0;
    static inline float timeScale_ = 1.0f;
    static inline float fixedDeltaTime_ = 0.02f;
    static inline float maximumDeltaTime_ = 1.0f / 3.0f;
    static inline int targetFrameRate_ = 60;
    static inline int64_t frameCount_ = 0;
    static inline bool inFixedStep_ = false;
};

}  // namespace engine
