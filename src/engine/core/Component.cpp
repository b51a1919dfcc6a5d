/*
 * The part of a component that ties it to its game object and the engine: it forwards identity
 * queries to the owner, reports enabled changes to the engine, and keeps tables of actions and
 * routines callable by name. Names are unique within each table, and lookups are linear in
 * registration order.
 */
#include "engine/core/Component.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scheduler.h"

namespace engine {

Component::Component() = default;
Component::~Component() = default;

// Needs an owner: unlike isActiveAndEnabled, this and the name and tag queries do not check
// gameObject_ for null.
Transform& Component::transform() const {
    return gameObject_->transform();
}

const std::string& Component::name() const {
    return gameObject_->name();
}

bool Component::CompareTag(std::string_view tag) const {
    return gameObject_->CompareTag(tag);
}

bool Component::isActiveAndEnabled() const {
    return enabled_ && gameObject_ != nullptr && gameObject_->activeInHierarchy();
}

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) {
        return;
    }
    // Stored before the engine is told, so code run from there already sees the new value. Without
    // an owner, once destroyed, or under an inactive object, only the flag changes.
    enabled_ = enabled;
    if (gameObject_ == nullptr || destroyed_ || !gameObject_->activeInHierarchy()) {
        return;
    }
    Engine& engine = Engine::Get();
    if (enabled) {
        engine.ActivateComponent(*this);
    } else {
        engine.DisableComponent(*this);
    }
}

bool Component::HasAction(std::string_view name) const {
    return std::any_of(actions_.begin(), actions_.end(),
                       [&](const auto& a) { return a.first == name; });
}

bool Component::InvokeAction(std::string_view name) {
    for (auto& [actionName, action] : actions_) {
        if (actionName == name) {
            // Copy: the action may replace the table (or destroy this component) while running.
            auto keep = action;
            keep();
            // Returns at once, since the action may have invalidated the table being looped over.
            // False means that no action has this name.
            return true;
        }
    }
    return false;
}

bool Component::HasRoutine(std::string_view name) const {
    return std::any_of(routines_.begin(), routines_.end(),
                       [&](const auto& r) { return r.first == name; });
}

// Each call runs the factory for a new routine; an unknown name yields an empty Routine rather
// than an error.
Routine Component::CreateRoutine(std::string_view name) {
    for (auto& [routineName, factory] : routines_) {
        if (routineName == name) {
            return factory();
        }
    }
    return Routine{};
}

void Component::RegisterAction(std::string name, std::function<void()> action) {
    // A second entry with the same name could never be reached, as lookups stop at the first
    // match, so it is refused.
    if (HasAction(name)) {
        throw std::logic_error("action registered twice: " + name);
    }
    actions_.emplace_back(std::move(name), std::move(action));
}

void Component::RegisterRoutine(std::string name, std::function<Routine()> factory) {
    if (HasRoutine(name)) {
        throw std::logic_error("routine registered twice: " + name);
    }
    routines_.emplace_back(std::move(name), std::move(factory));
}

}  // namespace engine
