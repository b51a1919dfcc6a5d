/*
 * Turns static calls into calls on whichever tween system is current at that moment, so game code
 * needs no reference to it. A starting call goes through Running, hands its arguments to
 * TweenSystem::Add with a flag telling whether the given value is the start or the end, and
 * returns the id Add gives. Stops and queries look the system up themselves and, when there is
 * none, do nothing or report nothing active without logging. No state is kept here.
 */
#include "engine/tween/Tween.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace engine {

namespace {

// Logs here, so a start without a system leaves a trace while the caller just gets kNoTween.
TweenSystem* Running() {
    TweenSystem* system = TweenSystem::current();
    if (system == nullptr) {
        LogError("tween requested but no tween system runs");
    }
    return system;
}

}  // namespace

TweenId Tween::MoveTo(GameObject& object, glm::vec3 position, float seconds,
                      const TweenOptions& options) {
    TweenSystem* s = Running();
    return s ? s->Add(TweenSystem::Kind::Move, object, position, seconds, options, false)
             : kNoTween;
}

// The true flag makes Add write the position within this call, before any delay, and take the one
// it replaces as the end.
TweenId Tween::MoveFrom(GameObject& object, glm::vec3 position, float seconds,
                        const TweenOptions& options) {
    TweenSystem* s = Running();
    return s ? s->Add(TweenSystem::Kind::Move, object, position, seconds, options, true) : kNoTween;
}

TweenId Tween::RotateTo(GameObject& object, glm::vec3 eulerDegrees, float seconds,
                        const TweenOptions& options) {
    TweenSystem* s = Running();
    return s ? s->Add(TweenSystem::Kind::Rotate, object, eulerDegrees, seconds, options, false)
             : kNoTween;
}

TweenId Tween::RotateFrom(GameObject& object, glm::vec3 eulerDegrees, float seconds,
                          const TweenOptions& options) {
    TweenSystem* s = Running();
    return s ? s->Add(TweenSystem::Kind::Rotate, object, eulerDegrees, seconds, options, true)
             : kNoTween;
}

TweenId Tween::ScaleTo(GameObject& object, glm::vec3 scale, float seconds,
                       const TweenOptions& options) {
    TweenSystem* s = Running();
    return s ? s->Add(TweenSystem::Kind::Scale, object, scale, seconds, options, false) : kNoTween;
}

TweenId Tween::ScaleFrom(GameObject& object, glm::vec3 scale, float seconds,
                         const TweenOptions& options) {
    TweenSystem* s = Running();
    return s ? s->Add(TweenSystem::Kind::Scale, object, scale, seconds, options, true) : kNoTween;
}

// The alpha travels in x; Add reads no other component for a fade and clamps it, so 1.5 fades to
// 1.
TweenId Tween::FadeTo(GameObject& object, float alpha, float seconds, const TweenOptions& options) {
    TweenSystem* s = Running();
    return s ? s->Add(TweenSystem::Kind::Fade, object, glm::vec3(alpha, 0.0f, 0.0f), seconds,
                      options, false)
             : kNoTween;
}

TweenId Tween::FadeFrom(GameObject& object, float alpha, float seconds,
                        const TweenOptions& options) {
    TweenSystem* s = Running();
    return s ? s->Add(TweenSystem::Kind::Fade, object, glm::vec3(alpha, 0.0f, 0.0f), seconds,
                      options, true)
             : kNoTween;
}

// Entries are only marked as done, so the object stays at the value last written to it.
void Tween::Stop(const GameObject& object) {
    if (TweenSystem* s = TweenSystem::current()) {
        s->Stop(object);
    }
}

void Tween::Stop(const GameObject& object, std::string_view name) {
    if (TweenSystem* s = TweenSystem::current()) {
        s->Stop(object, name);
    }
}

void Tween::StopByName(std::string_view name) {
    if (TweenSystem* s = TweenSystem::current()) {
        s->StopByName(name);
    }
}

void Tween::Stop(TweenId id) {
    if (TweenSystem* s = TweenSystem::current()) {
        s->Stop(id);
    }
}

// Ids start at 1, so kNoTween is never active.
bool Tween::IsActive(TweenId id) {
    const TweenSystem* s = TweenSystem::current();
    return s != nullptr && s->IsActive(id);
}

int Tween::Count(const GameObject& object) {
    const TweenSystem* s = TweenSystem::current();
    return s != nullptr ? s->Count(object) : 0;
}

}  // namespace engine
