/*
 * Turns the raw state that the sources write into per-frame touches, edges and axis values.
 * BeginFrame saves the old keys, polls the sources, then updates touches, axes and buttons from
 * the result; the query methods only read what it left behind. Axis and button states sit in
 * vectors parallel to the bindings, so an index found by name serves both. Constructing a system
 * also makes it the one that the static Input class reads.
 */
#include "engine/input/InputSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/input/Input.h"

namespace engine {

InputSystem::InputSystem(InputBindings bindings) {
    SetBindings(std::move(bindings));
    Input::system_ = this;
}

InputSystem::~InputSystem() {
    // A system constructed later may have taken over the registration, which must then stay in
    // place.
    if (Input::system_ == this) {
        Input::system_ = nullptr;
    }
}

InputSource* InputSystem::AddSource(std::unique_ptr<InputSource> source) {
    sources_.push_back(std::move(source));
    // The system keeps ownership. The pointer survives later additions, because vector growth
    // moves the owning pointers and not the sources.
    return sources_.back().get();
}

void InputSystem::SetBindings(InputBindings bindings) {
    bindings_ = std::move(bindings);
    // States match bindings by index, so they are resized together. All start at rest: a button
    // held during the change counts as newly pressed in the next BeginFrame.
    axes_.assign(bindings_.axes.size(), AxisState{});
    buttons_.assign(bindings_.buttons.size(), ButtonState{});
}

void InputSystem::BeginFrame() {
    // Must run before polling, since sources overwrite the keys in place; copied afterwards, both
    // arrays would match and no edge would ever show.
    std::copy(std::begin(raw_.keys), std::end(raw_.keys), std::begin(previousKeys_));
    // Cancellations last one frame, whereas fingers, keys and axes persist until a source changes
    // them.
    raw_.canceledFingers.clear();
    for (auto& source : sources_) {
        source->Poll(raw_);
    }
    UpdateTouches();
    UpdateAxes(Time::unscaledDeltaTime());
    for (size_t i = 0; i < buttons_.size(); ++i) {
        buttons_[i].wasHeld = buttons_[i].held;
        buttons_[i].held = ButtonHeld(bindings_.buttons[i]);
    }
}

void InputSystem::UpdateTouches() {
    touches_.clear();
    std::vector<Finger> still;
    // First pass: fingers followed last frame either end here or carry on in `still`. Cancellation
    // wins even if the finger is still listed as down.
    for (const Finger& f : fingers_) {
        const bool canceled = std::find(raw_.canceledFingers.begin(), raw_.canceledFingers.end(),
                                        f.id) != raw_.canceledFingers.end();
        auto it = raw_.fingers.find(f.id);
        if (canceled || it == raw_.fingers.end()) {
            touches_.push_back({f.id,
                                f.position,
                                {0.0f, 0.0f},
                                canceled ? TouchPhase::Canceled : TouchPhase::Ended});
            continue;
        }
        const glm::vec2 delta = it->second - f.position;
        const bool moved = delta.x != 0.0f || delta.y != 0.0f;
        touches_.push_back(
            {f.id, it->second, delta, moved ? TouchPhase::Moved : TouchPhase::Stationary});
        still.push_back({f.id, it->second});
    }
    for (const auto& [rawId, position] : raw_.fingers) {
        const auto id = rawId;  // clang 14 cannot capture a structured binding
        // Checked against last frame's list, so a finger cancelled just now does not begin again
        // in the same frame.
        const bool known = std::any_of(fingers_.begin(), fingers_.end(),
                                       [&](const Finger& f) { return f.id == id; });
        if (known) {
            continue;
        }
        // Without multi-touch only one finger is followed at a time.
        if (!multiTouch_ && !still.empty()) {
            // An ignored finger is not tracked, so it can still begin later, once the followed one
            // is gone.
            continue;
        }
        touches_.push_back({id, position, {0.0f, 0.0f}, TouchPhase::Began});
        still.push_back({id, position});
    }
    fingers_ = std::move(still);
    // Without this, a cancelled finger still listed as down would begin a new touch next frame.
    for (int id : raw_.canceledFingers) {
        raw_.fingers.erase(id);
    }
}

void InputSystem::UpdateAxes(float dt) {
    for (size_t i = 0; i < axes_.size(); ++i) {
        const AxisBinding& b = bindings_.axes[i];
        AxisState& s = axes_[i];
        float target = 0.0f;
        for (KeyCode k : b.positiveKeys) {
            if (key(k)) {
                target += 1.0f;
                // One held key is enough, so two keys for the same side still give 1, and opposite
                // sides cancel to 0.
                break;
            }
        }
        for (KeyCode k : b.negativeKeys) {
            if (key(k)) {
                target -= 1.0f;
                break;
            }
        }
        float analog = 0.0f;
        if (!b.analogAxis.empty()) {
            if (auto it = raw_.analogAxes.find(b.analogAxis); it != raw_.analogAxes.end()) {
                analog = std::clamp(it->second, -1.0f, 1.0f);
            }
        }
        if (std::abs(analog) > b.deadZone) {
            // Rescale past the dead zone so the stick still reaches 1.
            const float sign = analog > 0.0f ? 1.0f : -1.0f;
            // With a dead zone of 0.19, a reading of 0.595 becomes 0.405 / 0.81 = 0.5. The value
            // takes it unsmoothed and the keys are ignored this frame.
            s.raw = sign * (std::abs(analog) - b.deadZone) / (1.0f - b.deadZone);
            s.value = s.raw;
            continue;
        }
        s.raw = target;
        if (target != 0.0f) {
            // A negative product means the value lies on the other side. At 0.6 with the negative
            // key held, sensitivity 3 and dt 0.02, it restarts from 0 and reaches -0.06.
            if (b.snap && s.value * target < 0.0f) {
                s.value = 0.0f;
            }
            s.value = std::clamp(s.value + target * b.sensitivity * dt, -1.0f, 1.0f);
        } else {
            const float fall = b.gravity * dt;
            // Stops at 0 rather than overshooting and swinging around it: with a fall of 0.06 per
            // frame, 0.1 goes to 0.04, then to 0.
            s.value = std::abs(s.value) <= fall ? 0.0f : s.value - (s.value > 0 ? fall : -fall);
        }
    }
}

bool InputSystem::ButtonHeld(const ButtonBinding& b) const {
    for (KeyCode k : b.keys) {
        if (key(k)) {
            return true;
        }
    }
    for (const auto& name : b.deviceButtons) {
        // A button that no source has reported counts as not held.
        if (auto it = raw_.deviceButtons.find(name); it != raw_.deviceButtons.end() && it->second) {
            return true;
        }
    }
    return false;
}

bool InputSystem::keyDown(KeyCode k) const {
    // The range check comes first because it guards both array reads.
    return IsKnownKey(k) && raw_.keys[static_cast<int>(k)] && !previousKeys_[static_cast<int>(k)];
}

bool InputSystem::keyUp(KeyCode k) const {
    return IsKnownKey(k) && !raw_.keys[static_cast<int>(k)] && previousKeys_[static_cast<int>(k)];
}

// The first match wins, so a second axis of the same name is never reached. Callers turn -1 into a
// neutral value.
int InputSystem::AxisIndex(std::string_view name) const {
    for (size_t i = 0; i < bindings_.axes.size(); ++i) {
        if (bindings_.axes[i].name == name) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

int InputSystem::ButtonIndex(std::string_view name) const {
    for (size_t i = 0; i < bindings_.buttons.size(); ++i) {
        if (bindings_.buttons[i].name == name) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

float InputSystem::axis(std::string_view name) const {
    const int i = AxisIndex(name);
    return i < 0 ? 0.0f : axes_[static_cast<size_t>(i)].value;
}

float InputSystem::axisRaw(std::string_view name) const {
    const int i = AxisIndex(name);
    return i < 0 ? 0.0f : axes_[static_cast<size_t>(i)].raw;
}

bool InputSystem::button(std::string_view name) const {
    const int i = ButtonIndex(name);
    return i >= 0 && buttons_[static_cast<size_t>(i)].held;
}

bool InputSystem::buttonDown(std::string_view name) const {
    const int i = ButtonIndex(name);
    // The edge belongs to the whole binding: pressing a second key while the first is held gives
    // no new press.
    return i >= 0 && buttons_[static_cast<size_t>(i)].held &&
           !buttons_[static_cast<size_t>(i)].wasHeld;
}

bool InputSystem::buttonUp(std::string_view name) const {
    const int i = ButtonIndex(name);
    return i >= 0 && !buttons_[static_cast<size_t>(i)].held &&
           buttons_[static_cast<size_t>(i)].wasHeld;
}

}  // namespace engine
