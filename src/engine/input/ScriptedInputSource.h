#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/input/InputSource.h"

namespace engine {

// Input for tests and headless runs: changes keyed by frame number (the engine's frame count
// of the frame they apply to). What a change sets stays until another change alters it, as a
// held key or a resting finger would. An optional per-frame driver runs after the changes.
class ScriptedInputSource : public InputSource {
public:
    using Change = std::function<void(RawInput&)>;
    using Driver = std::function<void(int64_t frame, RawInput&)>;

    void At(int64_t frame, Change change);
    void PressKey(int64_t frame, KeyCode key);
    void ReleaseKey(int64_t frame, KeyCode key);
    // Down on `frame`, up on the next frame.
    void TapKey(int64_t frame, KeyCode key);
    void TouchDown(int64_t frame, int fingerId, glm::vec2 position);
    void TouchMove(int64_t frame, int fingerId, glm::vec2 position);
    void TouchUp(int64_t frame, int fingerId);
    void TouchCancel(int64_t frame, int fingerId);
    // Down on `frame`, lifted on the next frame.
    void Tap(int64_t frame, glm::vec2 position, int fingerId = 0);
    void SetGravity(int64_t frame, glm::vec3 gravity);
    void SetAnalogAxis(int64_t frame, std::string axis, float value);
    void SetDeviceButton(int64_t frame, std::string button, bool held);
    void SetDriver(Driver driver) { driver_ = std::move(driver); }

    void Poll(RawInput& input) override;

private:
    std::multimap<int64_t, Change> changes_;
    Driver driver_;
};

}  // namespace engine
