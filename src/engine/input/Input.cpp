/*
 * Forwards the game's static input queries to the one registered input system. InputSystem sets
 * the shared pointer in its constructor and clears it in its destructor, so each call checks it
 * first. Without a system, keys and buttons read as up, axes as 0 and multi-touch as enabled,
 * while a change to the multi-touch setting is dropped.
 */
#include "engine/input/Input.h"

#include "engine/input/InputSystem.h"

namespace engine {

namespace {
// Lives until the program ends, so touches() can return a reference even without a system.
const std::vector<Touch>& NoTouches() {
    static const std::vector<Touch> none;
    return none;
}
}  // namespace

int Input::touchCount() {
    return system_ ? static_cast<int>(system_->touches().size()) : 0;
}

Touch Input::GetTouch(int index) {
    const auto& all = touches();
    if (index < 0 || index >= static_cast<int>(all.size())) {
        // An index outside the list yields a default Touch instead of failing.
        return Touch{};
    }
    return all[static_cast<size_t>(index)];
}

const std::vector<Touch>& Input::touches() {
    // The system rebuilds its list in every BeginFrame, so copy touches that must outlast the
    // frame.
    return system_ ? system_->touches() : NoTouches();
}

bool Input::multiTouchEnabled() {
    return system_ == nullptr || system_->multiTouchEnabled();
}

void Input::SetMultiTouchEnabled(bool enabled) {
    if (system_ != nullptr) {
        system_->SetMultiTouchEnabled(enabled);
    }
}

bool Input::GetKey(KeyCode key) {
    return system_ != nullptr && system_->key(key);
}
bool Input::GetKeyDown(KeyCode key) {
    return system_ != nullptr && system_->keyDown(key);
}
bool Input::GetKeyUp(KeyCode key) {
    return system_ != nullptr && system_->keyUp(key);
}

glm::vec3 Input::gravity() {
    return system_ ? system_->gravity() : glm::vec3(0, 0, -1);
}
glm::vec3 Input::acceleration() {
    return system_ ? system_->acceleration() : glm::vec3(0, 0, -1);
}

float Input::GetAxis(std::string_view name) {
    return system_ ? system_->axis(name) : 0.0f;
}
float Input::GetAxisRaw(std::string_view name) {
    return system_ ? system_->axisRaw(name) : 0.0f;
}
bool Input::GetButton(std::string_view name) {
    return system_ != nullptr && system_->button(name);
}
bool Input::GetButtonDown(std::string_view name) {
    return system_ != nullptr && system_->buttonDown(name);
}
bool Input::GetButtonUp(std::string_view name) {
    return system_ != nullptr && system_->buttonUp(name);
}

}  // namespace engine
