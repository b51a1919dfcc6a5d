/*
 * Implements the shared fixture's reset and waiting helpers and the tolerant comparisons. Test
 * support elsewhere registers callbacks, and each reset runs them after the engine's own settings
 * are restored.
 */
#include "support/EngineTest.h"

#include <cmath>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Resources.h"

namespace {
// Callbacks are registered while other files' globals are initialized, in no fixed order between
// files. A static inside the function is built on first use, so the list exists by then.
std::vector<std::function<void()>>& Resets() {
    static std::vector<std::function<void()>> resets;
    return resets;
}
}  // namespace

EngineTest::~EngineTest() = default;

bool EngineTest::RunUntil(const std::function<bool()>& condition, int maxFrames) {
    const bool held = engine.RunUntil(condition, maxFrames);
    EXPECT_TRUE(held) << "condition did not hold within " << maxFrames << " frames";
    return held;
}

void EngineTest::ResetProcessState() {
    engine::Application::ClearQuit();
    engine::Application::SetPlatform(engine::RuntimePlatform::Linux);
    engine::Resources::SetAssetsDir({});
    for (auto& reset : Resets()) {
        reset();
    }
}

void EngineTest::AddProcessStateReset(std::function<void()> reset) {
    Resets().push_back(std::move(reset));
}

testing::AssertionResult Near(const glm::vec3& a, const glm::vec3& b, float tolerance) {
    const float d = glm::length(a - b);
    if (d <= tolerance) {
        return testing::AssertionSuccess();
    }
    return testing::AssertionFailure() << "(" << a.x << ", " << a.y << ", " << a.z << ") vs ("
                                       << b.x << ", " << b.y << ", " << b.z << "), distance " << d;
}

testing::AssertionResult SameRotation(const glm::quat& a, const glm::quat& b, float tolerance) {
    const float d = std::abs(glm::dot(a, b));
    // For unit quaternions |dot| is the cosine of half the angle between them, so the default 1e-4
    // accepts about 1.6 degrees.
    if (1.0f - d <= tolerance) {
        return testing::AssertionSuccess();
    }
    return testing::AssertionFailure() << "rotations differ: |dot| = " << d;
}
