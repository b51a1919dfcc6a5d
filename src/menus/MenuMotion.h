#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Ref.h"
#include "engine/tween/Ease.h"

namespace engine {
class GameObject;
class RendererComponent;
}  // namespace engine

namespace menus {

// The small steps every screen of the menus takes: placing and sliding objects along x (their
// local position, y and z kept), showing and hiding them, holding the touches while panes
// move, and setting a stat bar. A null object is left alone.
class MenuMotion {
public:
    static void SetX(engine::GameObject* object, float x);
    static void SlideX(engine::GameObject* object, float x, float seconds, engine::EaseType ease,
                       float delaySeconds = 0.0f);
    static void SlideTo(engine::GameObject* object, glm::vec3 to, float seconds,
                        engine::EaseType ease, float delaySeconds = 0.0f);
    static void Show(engine::GameObject* object, bool shown);
    // Turns the menus' touch lock on or off, if there is one.
    static void LockTouches(bool on);
    // A stat bar's fill ("_Cutoff" of its own material).
    static void SetCutoff(engine::RendererComponent* bar, float value);

    template <class T>
    static T* At(const std::vector<engine::Ref<T>>& list, size_t i) {
        return i < list.size() ? list[i].get() : nullptr;
    }
};

}  // namespace menus
