/*
 * Alternates a check of the condition, one engine frame and a short sleep until the condition
 * holds or the frames run out.
 */
#include "support/PacedFrames.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "engine/core/Engine.h"

bool RunPacedFramesUntil(engine::Engine& engine, const std::function<bool()>& condition,
                         int maxFrames) {
    for (int frame = 0; frame < maxFrames; ++frame) {
        if (condition()) {
            return true;
        }
        engine.RunFrames(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // The loop checks before each frame, so the effect of the last frame is seen only here.
    const bool held = condition();
    EXPECT_TRUE(held) << "condition did not hold within " << maxFrames << " paced frames";
    return held;
}
