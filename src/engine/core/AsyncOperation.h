#pragma once

namespace engine {

enum class ThreadPriority { Low = 0, BelowNormal = 1, Normal = 2, High = 4 };

// Progress of a background scene load. The load advances once per frame by a step that
// depends on its priority, stops at 0.9 while activation is held back, and the scene switch
// happens at the end of the frame in which it reaches the end.
class AsyncOperation {
public:
    float progress() const { return progress_; }
    bool isDone() const { return done_; }
    bool allowSceneActivation = true;
    ThreadPriority priority = ThreadPriority::Normal;

private:
    friend class Engine;
    float progress_ = 0.0f;
    bool done_ = false;
};

}  // namespace engine
