#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/input/InputBindings.h"
#include "engine/input/InputSource.h"
#include "engine/input/Touch.h"

namespace engine {

// Polls the input sources at the start of every frame and derives what the game reads:
// touch phases, key and button edges, smoothed axes. Every source writes into one shared raw
// state in the order the sources were added, so a later source can override an earlier one.
class InputSystem : public EngineSystem {
public:
    explicit InputSystem(InputBindings bindings = InputBindings::Defaults());
    ~InputSystem() override;

    InputSource* AddSource(std::unique_ptr<InputSource> source);
    void SetBindings(InputBindings bindings);

    void BeginFrame() override;

    // State for the current frame.
    const std::vector<Touch>& touches() const { return touches_; }
    bool multiTouchEnabled() const { return multiTouch_; }
    void SetMultiTouchEnabled(bool enabled) { multiTouch_ = enabled; }
    bool key(KeyCode k) const { return IsKnownKey(k) && raw_.keys[static_cast<int>(k)]; }
    bool keyDown(KeyCode k) const;
    bool keyUp(KeyCode k) const;
    glm::vec3 gravity() const { return raw_.gravity; }
    glm::vec3 acceleration() const { return raw_.acceleration; }
    float axis(std::string_view name) const;
    float axisRaw(std::string_view name) const;
    bool button(std::string_view name) const;
    bool buttonDown(std::string_view name) const;
    bool buttonUp(std::string_view name) const;

private:
    struct AxisState {
        float value = 0.0f;
        float raw = 0.0f;
    };
    struct ButtonState {
        bool held = false;
        bool wasHeld = false;
    };
    void UpdateTouches();
    void UpdateAxes(float dt);
    bool ButtonHeld(const ButtonBinding& b) const;
    int AxisIndex(std::string_view name) const;
    int ButtonIndex(std::string_view name) const;

    std::vector<std::unique_ptr<InputSource>> sources_;
    InputBindings bindings_;
    RawInput raw_;
    bool previousKeys_[static_cast<int>(KeyCode::Count)] = {};
    std::vector<AxisState> axes_;
    std::vector<ButtonState> buttons_;
    // Fingers tracked from the last frame, in the order they went down.
    struct Finger {
        int id;
        glm::vec2 position;
    };
    std::vector<Finger> fingers_;
    std::vector<Touch> touches_;
    bool multiTouch_ = true;
};

}  // namespace engine
