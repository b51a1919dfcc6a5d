/*
 * Replays scheduled changes to the raw input state, so a run can be driven without devices. The
 * scheduling methods wrap each change in a function and queue it by frame through At; Poll then
 * applies the due ones to the state it is given and calls the driver last, so the driver can
 * override them.
 */
#include "engine/input/ScriptedInputSource.h"

#include "engine/core/Time.h"

namespace engine {

void ScriptedInputSource::At(int64_t frame, Change change) {
    // Changes for the same frame keep the order in which they were scheduled.
    changes_.emplace(frame, std::move(change));
}

void ScriptedInputSource::PressKey(int64_t frame, KeyCode key) {
    // Checked when scheduling, because the stored function indexes the key table directly.
    if (!IsKnownKey(key)) {
        return;
    }
    At(frame, [key](RawInput& in) { in.keys[static_cast<int>(key)] = true; });
}

void ScriptedInputSource::ReleaseKey(int64_t frame, KeyCode key) {
    if (!IsKnownKey(key)) {
        return;
    }
    At(frame, [key](RawInput& in) { in.keys[static_cast<int>(key)] = false; });
}

void ScriptedInputSource::TapKey(int64_t frame, KeyCode key) {
    PressKey(frame, key);
    // The release waits a frame because edges come from comparing polls; a press undone within one
    // poll would go unseen.
    ReleaseKey(frame + 1, key);
}

void ScriptedInputSource::TouchDown(int64_t frame, int fingerId, glm::vec2 position) {
    At(frame, [=](RawInput& in) { in.fingers[fingerId] = position; });
}

void ScriptedInputSource::TouchMove(int64_t frame, int fingerId, glm::vec2 position) {
    At(frame, [=](RawInput& in) {
        // Assigning without this check would put down a finger that is not on the screen.
        if (in.fingers.count(fingerId) != 0) {
            in.fingers[fingerId] = position;
        }
    });
}

void ScriptedInputSource::TouchUp(int64_t frame, int fingerId) {
    At(frame, [=](RawInput& in) { in.fingers.erase(fingerId); });
}

void ScriptedInputSource::TouchCancel(int64_t frame, int fingerId) {
    // The finger stays in the map here; InputSystem removes it after reporting the cancellation.
    At(frame, [=](RawInput& in) { in.canceledFingers.push_back(fingerId); });
}

void ScriptedInputSource::Tap(int64_t frame, glm::vec2 position, int fingerId) {
    TouchDown(frame, fingerId, position);
    TouchUp(frame + 1, fingerId);
}

void ScriptedInputSource::SetGravity(int64_t frame, glm::vec3 gravity) {
    At(frame, [=](RawInput& in) {
        in.gravity = gravity;
        in.acceleration = gravity;
    });
}

void ScriptedInputSource::SetAnalogAxis(int64_t frame, std::string axis, float value) {
    At(frame, [axis = std::move(axis), value](RawInput& in) { in.analogAxes[axis] = value; });
}

void ScriptedInputSource::SetDeviceButton(int64_t frame, std::string button, bool held) {
    At(frame,
       [button = std::move(button), held](RawInput& in) { in.deviceButtons[button] = held; });
}

void ScriptedInputSource::Poll(RawInput& input) {
    const int64_t frame = Time::frameCount();
    // Changes for frames already passed (scheduled late) apply now, in order.
    while (!changes_.empty() && changes_.begin()->first <= frame) {
        // Taken out before it is called, so a change may itself schedule more; one due by this
        // frame still runs in this loop.
        auto node = changes_.extract(changes_.begin());
        node.mapped()(input);
    }
    if (driver_) {
        driver_(frame, input);
    }
}

}  // namespace engine
