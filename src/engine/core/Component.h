#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Routine.h"

namespace engine {

class GameObject;
class Transform;
class Collider;    // engine/physics
struct Collision;  // engine/physics
struct ComponentSchedule;

// Base of every behaviour on a scene object. The engine calls the lifecycle hooks below;
// a class opts in to the per-frame ones (FixedUpdate, Update, LateUpdate) by overriding them,
// and only enabled components on active objects are called. Start runs once, before the first
// Update (or FixedUpdate) after the component was first enabled.
//
// Calls by name: a component lists the methods that may be called later by name (timed
// calls, button actions, tween completions) and the routines that may be started by name.
class Component : public std::enable_shared_from_this<Component> {
public:
    Component();
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;
    virtual ~Component();

    GameObject& gameObject() const { return *gameObject_; }
    Transform& transform() const;
    const std::string& name() const;
    bool CompareTag(std::string_view tag) const;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    // Enabled, and its object active in the hierarchy.
    bool isActiveAndEnabled() const;
    bool isBeingDestroyed() const { return pendingDestroy_ || destroyed_; }

    template <class T>
    T* GetComponent() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;

    // Lifecycle hooks. Public so the engine can tell at compile time which ones a class defines.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    // Physics callbacks, delivered after the fixed step to the components of both objects.
    virtual void OnTriggerEnter(Collider& /*other*/) {}
    virtual void OnTriggerStay(Collider& /*other*/) {}
    virtual void OnTriggerExit(Collider& /*other*/) {}
    virtual void OnCollisionEnter(const Collision& /*collision*/) {}
    virtual void OnCollisionStay(const Collision& /*collision*/) {}
    virtual void OnCollisionExit(const Collision& /*collision*/) {}

    // Calls by name.
    bool HasAction(std::string_view name) const;
    // Runs the action now; false (and nothing run) when no action has that name.
    bool InvokeAction(std::string_view name);
    bool HasRoutine(std::string_view name) const;
    // A fresh routine from the routine registered under that name; empty when there is none.
    Routine CreateRoutine(std::string_view name);

protected:
    // Registering a name twice is a programming error and throws std::logic_error.
    void RegisterAction(std::string name, std::function<void()> action);
    void RegisterRoutine(std::string name, std::function<Routine()> factory);

private:
    friend class GameObject;
    friend class Engine;
    friend class Scheduler;

    enum Callback : uint8_t { kFixedUpdate = 1, kUpdate = 2, kLateUpdate = 4 };

    GameObject* gameObject_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool live_ = false;  // OnEnable has run and OnDisable has not
    bool started_ = false;
    bool wakeQueued_ = false;
    bool pendingDestroy_ = false;
    bool destroyed_ = false;
    uint8_t callbacks_ = 0;
    int listSlot_[3] = {-1, -1, -1};

    std::vector<std::pair<std::string, std::function<void()>>> actions_;
    std::vector<std::pair<std::string, std::function<Routine()>>> routines_;
    std::unique_ptr<ComponentSchedule> schedule_;
};

namespace detail {
template <class T>
constexpr uint8_t CallbackMask() {
    uint8_t mask = 0;
    if constexpr (!std::is_same_v<decltype(&T::FixedUpdate), void (Component::*)()>) {
        mask |= 1;
    }
    if constexpr (!std::is_same_v<decltype(&T::Update), void (Component::*)()>) {
        mask |= 2;
    }
    if constexpr (!std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>) {
        mask |= 4;
    }
    return mask;
}
}  // namespace detail

}  // namespace engine
