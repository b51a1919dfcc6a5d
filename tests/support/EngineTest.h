#pragma once

#include <functional>
#include <memory>
#include <ostream>

#include <gtest/gtest.h>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"

// A fresh headless engine per test, with process-wide state reset, the clock at the game's
// race settings unless a test changes them, and the random generator seeded.
class EngineTest : public testing::Test {
public:
    // Clears process-wide state that outlives an engine (hooks registered by other folders'
    // test support are called too).
    static void ResetProcessState();
    static void AddProcessStateReset(std::function<void()> reset);

protected:
    EngineTest() {
        ResetProcessState();
        engine::Random::InitState(12345);
    }
    ~EngineTest() override;

    // Frames of 1 / target frame rate of real time.
    void RunFrames(int frames) { engine.RunFrames(frames); }
    // Runs frames until the condition holds; fails the test if it does not within maxFrames.
    bool RunUntil(const std::function<bool()>& condition, int maxFrames);

    engine::Engine engine;
};

namespace glm {
inline void PrintTo(const vec3& v, std::ostream* os) {
    *os << "(" << v.x << ", " << v.y << ", " << v.z << ")";
}
inline void PrintTo(const quat& q, std::ostream* os) {
    *os << "quat(w=" << q.w << ", " << q.x << ", " << q.y << ", " << q.z << ")";
}
}  // namespace glm

// Vector and rotation comparisons with a tolerance.
testing::AssertionResult Near(const glm::vec3& a, const glm::vec3& b, float tolerance = 1e-4f);
// Rotations equal as rotations (q and -q are the same rotation).
testing::AssertionResult SameRotation(const glm::quat& a, const glm::quat& b,
                                      float tolerance = 1e-4f);
