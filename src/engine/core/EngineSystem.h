#pragma once

namespace engine {

class Scene;

// A platform service hooked into the frame (input, physics, tweens, rendering, audio).
// Services know nothing of the game; each overrides the hooks it needs.
class EngineSystem {
public:
    virtual ~EngineSystem() = default;
    // Before anything else in the frame (input sources are polled here).
    virtual void BeginFrame() {}
    // One fixed step of game time, before the components' FixedUpdate (physics steps here).
    virtual void FixedStep(float /*stepSeconds*/) {}
    // After the components' FixedUpdate of a step (trigger and collision callbacks).
    virtual void AfterFixedUpdate() {}
    // After Update and the timed calls and routines (tweens advance here).
    virtual void AfterRoutines() {}
    // After LateUpdate.
    virtual void Render() {}
    // Last, after end-of-frame destruction and scene switches.
    virtual void EndFrame() {}
    // A scene has been unloaded (its objects are gone).
    virtual void SceneUnloaded(Scene& /*scene*/) {}
};

}  // namespace engine
