/*
 * Wraps transform changes, tweens, activation, the touch lock and a material value in static calls
 * that tolerate a missing object. They keep no state, so callers can use them in any order, and
 * those that slide take their delay and easing from the caller.
 */
#include "menus/MenuMotion.h"

#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "engine/render/RendererComponent.h"
#include "engine/tween/Tween.h"
#include "foundation/TouchLock.h"

namespace menus {

void MenuMotion::SetX(engine::GameObject* object, float x) {
    if (object == nullptr) {
        return;
    }
    glm::vec3 at = object->transform().localPosition();
    at.x = x;
    object->transform().SetLocalPosition(at);
}

void MenuMotion::SlideX(engine::GameObject* object, float x, float seconds, engine::EaseType ease,
                        float delaySeconds) {
    if (object == nullptr) {
        return;
    }
    // The target is built from the position at the time of the call, not after the delay; limiting
    // the tween to the x axis keeps it from driving y and z back to those values.
    glm::vec3 to = object->transform().localPosition();
    to.x = x;
    engine::Tween::MoveTo(*object, to, seconds,
                          {.delaySeconds = delaySeconds, .ease = ease, .axes = engine::kAxisX});
}

// Unlike SlideX, the whole target position comes from the caller.
void MenuMotion::SlideTo(engine::GameObject* object, glm::vec3 to, float seconds,
                         engine::EaseType ease, float delaySeconds) {
    if (object != nullptr) {
        engine::Tween::MoveTo(*object, to, seconds, {.delaySeconds = delaySeconds, .ease = ease});
    }
}

void MenuMotion::Show(engine::GameObject* object, bool shown) {
    if (object != nullptr) {
        object->SetActive(shown);
    }
}

void MenuMotion::LockTouches(bool on) {
    if (TouchLock::instance != nullptr) {
        TouchLock::instance->ToggleLock(on);
    }
}

void MenuMotion::SetCutoff(engine::RendererComponent* bar, float value) {
    if (bar != nullptr) {
        bar->material()->SetFloat("_Cutoff", value);
    }
}

}  // namespace menus
