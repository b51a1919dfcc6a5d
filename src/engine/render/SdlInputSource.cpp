/*
 * Collects SDL events between frames and turns them into the engine's raw input when polled. Key,
 * mouse and touch events append changes to queues, with positions already converted to screen
 * pixels. Poll applies the queues in order, and the held-state tables tell a fresh press from a
 * repeated one. The controller bypasses the queues: events open and close it, and Poll reads its
 * current state directly.
 */
#include "engine/render/SdlInputSource.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/MathUtil.h"
#include "engine/render/Screen.h"
#include "engine/sdl/SdlLibrary.h"

namespace engine {

namespace {

// Works on physical key positions, not typed characters. The three ranges are mapped by offset, so
// the KeyCode letters, digits 1 to 9 and F1 to F12 must be consecutive and in SDL's order: the C
// key is two past A in both. Keys without a mapping give None, which HandleEvent drops.
KeyCode FromScancode(SDL_Scancode s) {
    if (s >= SDL_SCANCODE_A && s <= SDL_SCANCODE_Z) {
        return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (s - SDL_SCANCODE_A));
    }
    if (s >= SDL_SCANCODE_1 && s <= SDL_SCANCODE_9) {
        return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha1) + (s - SDL_SCANCODE_1));
    }
    if (s >= SDL_SCANCODE_F1 && s <= SDL_SCANCODE_F12) {
        return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (s - SDL_SCANCODE_F1));
    }
    switch (s) {
        // SDL numbers 0 after 9, so it falls outside the digit range above.
        case SDL_SCANCODE_0:
            return KeyCode::Alpha0;
        case SDL_SCANCODE_ESCAPE:
            return KeyCode::Escape;
        // Android's back button arrives as this scancode and acts as Escape.
        case SDL_SCANCODE_AC_BACK:
            return KeyCode::Escape;
        case SDL_SCANCODE_SPACE:
            return KeyCode::Space;
        case SDL_SCANCODE_RETURN:
            return KeyCode::Return;
        case SDL_SCANCODE_KP_ENTER:
            return KeyCode::Return;
        case SDL_SCANCODE_BACKSPACE:
            return KeyCode::Backspace;
        case SDL_SCANCODE_TAB:
            return KeyCode::Tab;
        case SDL_SCANCODE_LSHIFT:
            return KeyCode::LeftShift;
        case SDL_SCANCODE_RSHIFT:
            return KeyCode::RightShift;
        case SDL_SCANCODE_LCTRL:
            return KeyCode::LeftControl;
        case SDL_SCANCODE_UP:
            return KeyCode::UpArrow;
        case SDL_SCANCODE_DOWN:
            return KeyCode::DownArrow;
        case SDL_SCANCODE_LEFT:
            return KeyCode::LeftArrow;
        case SDL_SCANCODE_RIGHT:
            return KeyCode::RightArrow;
        default:
            return KeyCode::None;
    }
}

struct NamedButton {
    SDL_GameControllerButton button;
    const char* name;
};
// Poll uses this table both to read the buttons and to release them after an unplug, so a new row
// is covered in both places.
constexpr NamedButton kButtons[] = {
    {SDL_CONTROLLER_BUTTON_A, "A"},
    {SDL_CONTROLLER_BUTTON_B, "B"},
    {SDL_CONTROLLER_BUTTON_X, "X"},
    {SDL_CONTROLLER_BUTTON_Y, "Y"},
    {SDL_CONTROLLER_BUTTON_BACK, "Back"},
    {SDL_CONTROLLER_BUTTON_START, "Start"},
    {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, "LeftShoulder"},
    {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, "RightShoulder"},
    {SDL_CONTROLLER_BUTTON_DPAD_UP, "DPadUp"},
    {SDL_CONTROLLER_BUTTON_DPAD_DOWN, "DPadDown"},
    {SDL_CONTROLLER_BUTTON_DPAD_LEFT, "DPadLeft"},
    {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, "DPadRight"},
};

// SDL's axis values run from -32768 to 32767. The lowest one divides to slightly below -1, which
// the clamp cuts off.
float Axis(SDL_GameController* c, SDL_GameControllerAxis a) {
    return std::clamp(static_cast<float>(SDL_GameControllerGetAxis(c, a)) / 32767.0f, -1.0f, 1.0f);
}

}  // namespace

SdlInputSource::SdlInputSource() = default;

SdlInputSource::~SdlInputSource() {
    if (controller_ != nullptr) {
        SDL_GameControllerClose(controller_);
    }
}

// With a scale of 2 and a screen 720 pixels high, window y 100 becomes 720 - 200 = 520.
glm::vec2 SdlInputSource::ToScreen(float windowX, float windowY) const {
    // SDL counts rows from the top; the game's screen has (0, 0) at the bottom left.
    return {windowX * scale_.x, static_cast<float>(Screen::height()) - windowY * scale_.y};
}

// Returns the id already given to this SDL finger or assigns one. With ids 1 and 3 in use, a new
// finger gets 2; id 0 is left to the mouse.
int SdlInputSource::FingerIdFor(int64_t sdlFinger) {
    if (auto it = touchIds_.find(sdlFinger); it != touchIds_.end()) {
        return it->second;
    }
    // The lowest free id from 1, as phones number fingers.
    int id = 1;
    while (std::any_of(touchIds_.begin(), touchIds_.end(),
                       [&](const auto& kv) { return kv.second == id; })) {
        ++id;
    }
    touchIds_.emplace(sdlFinger, id);
    return id;
}

// Queues releases for the keys and fingers recorded as held. The held tables are not changed here,
// since Poll updates them when it applies the releases.
void SdlInputSource::LiftEverything() {
    for (int k = 0; k < static_cast<int>(KeyCode::Count); ++k) {
        if (keysHeld_[k]) {
            keyChanges_.push_back({k, false});
        }
    }
    for (const auto& [id, pos] : fingersHeld_) {
        // Reported as canceled besides being released, so a reader of the input can tell this from
        // an ordinary lift.
        canceled_.push_back(id);
        fingerChanges_.push_back({id, false, pos});
    }
    touchIds_.clear();
}

void SdlInputSource::HandleEvent(const SDL_Event& e) {
    switch (e.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            // Auto-repeat events of a held key carry no change of state.
            if (e.key.repeat != 0) {
                break;
            }
            const KeyCode k = FromScancode(e.key.keysym.scancode);
            if (k != KeyCode::None) {
                keyChanges_.push_back({static_cast<int>(k), e.type == SDL_KEYDOWN});
            }
            break;
        }
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            // SDL can also send mouse events made from touches. Without this test one touch could
            // show up both as finger 0 and under its own id.
            if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT) {
                fingerChanges_.push_back(
                    {0, e.type == SDL_MOUSEBUTTONDOWN,
                     ToScreen(static_cast<float>(e.button.x), static_cast<float>(e.button.y))});
            }
            break;
        case SDL_MOUSEMOTION:
            // Motion is queued as a finger that is down, so movement without the button held must
            // be left out or hovering would press finger 0.
            if (e.motion.which != SDL_TOUCH_MOUSEID && (e.motion.state & SDL_BUTTON_LMASK) != 0) {
                fingerChanges_.push_back(
                    {0, true,
                     ToScreen(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y))});
            }
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // Touch positions come normalised to the window.
            const glm::vec2 p{e.tfinger.x * static_cast<float>(Screen::width()),
                              (1.0f - e.tfinger.y) * static_cast<float>(Screen::height())};
            const int id = FingerIdFor(e.tfinger.fingerId);
            fingerChanges_.push_back({id, e.type != SDL_FINGERUP, p});
            // The id is given up only after the release has been queued under it.
            if (e.type == SDL_FINGERUP) {
                touchIds_.erase(e.tfinger.fingerId);
            }
            break;
        }
        case SDL_CONTROLLERDEVICEADDED:
            if (controller_ == nullptr) {
                // The added event carries a device index, but the removed event carries an
                // instance id. The instance id is therefore looked up now for the later
                // comparison.
                controller_ = SDL_GameControllerOpen(e.cdevice.which);
                if (controller_ != nullptr) {
                    controllerId_ =
                        SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller_));
                }
            }
            break;
        case SDL_CONTROLLERDEVICEREMOVED:
            if (controller_ != nullptr && e.cdevice.which == controllerId_) {
                SDL_GameControllerClose(controller_);
                // A null controller sends the next Poll into its release branch, and lets a
                // controller added later be opened.
                controller_ = nullptr;
                controllerId_ = -1;
            }
            break;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                LiftEverything();
            }
            break;
        default:
            break;
    }
}

void SdlInputSource::Poll(RawInput& input) {
    // Apply this frame's changes in order; a release that follows a press of the same key or
    // finger waits for the next frame so the press is seen.
    std::vector<Change> laterKeys;
    // Marks keys that go from up to down in this poll. If W goes down and up between two polls,
    // this one reports it held and the next one applies the release.
    std::vector<bool> pressedNow(static_cast<size_t>(KeyCode::Count), false);
    for (const Change& c : keyChanges_) {
        if (!c.down && pressedNow[static_cast<size_t>(c.key)]) {
            laterKeys.push_back(c);
            continue;
        }
        // Must be tested before the held state is overwritten below; a press of a key already held
        // does not count as new.
        if (c.down && !keysHeld_[c.key]) {
            pressedNow[static_cast<size_t>(c.key)] = true;
        }
        keysHeld_[c.key] = c.down;
        input.keys[c.key] = c.down;
    }
    // Deferred releases start the next queue, ahead of events that HandleEvent appends later.
    keyChanges_ = std::move(laterKeys);

    std::vector<FingerChange> laterFingers;
    std::vector<int> downNow;
    for (const FingerChange& f : fingerChanges_) {
        const bool wasDown = std::find(downNow.begin(), downNow.end(), f.id) != downNow.end();
        if (!f.down && wasDown) {
            laterFingers.push_back(f);
            continue;
        }
        if (f.down) {
            // A finger already held is only moving, so it updates its position without counting as
            // a new press.
            if (fingersHeld_.count(f.id) == 0) {
                downNow.push_back(f.id);
            }
            fingersHeld_[f.id] = f.position;
            input.fingers[f.id] = f.position;
        } else {
            fingersHeld_.erase(f.id);
            input.fingers.erase(f.id);
        }
    }
    fingerChanges_ = std::move(laterFingers);
    for (int id : canceled_) {
        input.canceledFingers.push_back(id);
    }
    canceled_.clear();

    if (controller_ != nullptr) {
        // Remembers that controller values were written, so the release branch below runs once
        // after an unplug and not at all if no controller was ever read.
        controllerWritten_ = true;
        input.analogAxes["LeftX"] = Axis(controller_, SDL_CONTROLLER_AXIS_LEFTX);
        // SDL's stick y grows downwards; negated, up is positive.
        input.analogAxes["LeftY"] = -Axis(controller_, SDL_CONTROLLER_AXIS_LEFTY);
        input.analogAxes["RightX"] = Axis(controller_, SDL_CONTROLLER_AXIS_RIGHTX);
        input.analogAxes["RightY"] = -Axis(controller_, SDL_CONTROLLER_AXIS_RIGHTY);
        input.analogAxes["TriggerLeft"] = Axis(controller_, SDL_CONTROLLER_AXIS_TRIGGERLEFT);
        input.analogAxes["TriggerRight"] = Axis(controller_, SDL_CONTROLLER_AXIS_TRIGGERRIGHT);
        const bool a = SDL_GameControllerGetButton(controller_, SDL_CONTROLLER_BUTTON_A) != 0;
        input.analogAxes["ButtonAxisA"] = a ? 1.0f : 0.0f;
        for (const NamedButton& b : kButtons) {
            input.deviceButtons[b.name] = SDL_GameControllerGetButton(controller_, b.button) != 0;
        }
        // Right stick sideways tilts the device about its long axis.
        const float tilt = input.analogAxes["RightX"] * tiltDegrees * math::kDeg2Rad;
        // At full right with the default 35 degrees this gives about (0.57, 0, -0.82); a centred
        // stick gives (0, 0, -1). The length stays 1.
        input.gravity = {std::sin(tilt), 0.0f, -std::cos(tilt)};
        input.acceleration = input.gravity;
    } else if (controllerWritten_) {
        // Unplugged: let go of everything it held.
        controllerWritten_ = false;
        // These names repeat the axes written above. An axis added there but not here would keep
        // its last value after an unplug.
        for (const char* axis :
             {"LeftX", "LeftY", "RightX", "RightY", "TriggerLeft", "TriggerRight", "ButtonAxisA"}) {
            input.analogAxes[axis] = 0.0f;
        }
        for (const NamedButton& b : kButtons) {
            input.deviceButtons[b.name] = false;
        }
        // The same vector a centred stick gives.
        input.gravity = {0.0f, 0.0f, -1.0f};
        input.acceleration = input.gravity;
    }
}

}  // namespace engine
