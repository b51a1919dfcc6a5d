/*
 * Gives a scene object its identity, state and typed component lookups. AddComponent builds a
 * component as its concrete type and stores it behind a shared Component pointer; the lookups
 * recover the type with dynamic_cast over components_. Searches down the tree recurse through the
 * transform's children, searches up follow parent links, and scene-wide ones walk AllObjects. All
 * of them rest on GetComponent or GetComponents, so a component with destroyed_ set is never
 * returned, and the raw pointers they hand out own nothing.
 */
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Transform.h"

namespace engine {

class Scene;

// A scene object: a name, a tag, a layer (0..31), an active flag, a transform and components.
// The engine owns every object; code that keeps one it does not own keeps a Ref<GameObject>.
class GameObject : public std::enable_shared_from_this<GameObject> {
public:
    static constexpr int kLayerCount = 32;

    // Creates an active, empty object in the active scene, under parent if one is given.
    static GameObject* Create(std::string name = "GameObject", Transform* parent = nullptr);

    // components_ holds shared pointers, so a copy would put the same component instances on two
    // objects.
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;
    ~GameObject();

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return tag_ == tag; }
    int layer() const { return layer_; }
    // Layers outside 0..31 are refused (the layer stays).
    void SetLayer(int layer);
    // Counts the layer changes of all objects: unchanged means no object changed its layer.
    static uint64_t LayerChanges() { return layerChanges_; }

    // activeSelf is the object's own switch; activeInHierarchy is a separate stored flag, and it
    // is the one the searches below test.
    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);
    // Already true while destruction is only pending, so the scene-wide searches pass over an
    // object before it is gone.
    bool isBeingDestroyed() const { return pendingDestroy_ || destroyed_; }

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    Scene* scene() const { return scene_; }

    template <class T, class... Args>
    T* AddComponent(Args&&... args);
    template <class T>
    T* GetComponent() const;
    template <class T>
    std::vector<T*> GetComponents() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;
    // The unfiltered list: unlike GetComponent, it does not leave out components whose destroyed_
    // flag is set.
    const std::vector<std::shared_ptr<Component>>& components() const { return components_; }

    // Looks up an active object by name, or by a path "Root/Child/Grandchild" from a root.
    static GameObject* Find(std::string_view nameOrPath);
    static GameObject* FindWithTag(std::string_view tag);
    static std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag);
    template <class T>
    static T* FindObjectOfType(bool includeInactive = false);
    template <class T>
    static std::vector<T*> FindObjectsOfType(bool includeInactive = false);

private:
    friend class Transform;
    friend class Engine;
    friend class Component;
    friend void DontDestroyOnLoad(GameObject* object);
    struct Token {};

public:
    // Public so that std::make_shared can call it; the private Token type can be named only by
    // this class and its friends.
    GameObject(Token, std::string name);

private:
    // Sees the component only as a Component, so AddComponent works out callbacks while the
    // concrete type is still known.
    void AttachComponent(std::shared_ptr<Component> component, uint8_t callbacks);
    void OnParentChanged();
    void RefreshActiveInHierarchy();
    static std::vector<GameObject*> AllObjects();

    static inline uint64_t layerChanges_ = 0;

    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool pendingDestroy_ = false;
    bool destroyed_ = false;
    Scene* scene_ = nullptr;
    size_t registryIndex_ = 0;
    // Held by value: a Transform pointer is valid only as long as its object lives.
    Transform transform_;
    std::vector<std::shared_ptr<Component>> components_;
};

// Destruction is deferred to the end of the frame; the Immediate forms act at once.
void Destroy(GameObject* object);
void Destroy(Component* component);
void DestroyImmediate(GameObject* object);
void DestroyImmediate(Component* component);
// Keeps the object's root (and so the whole tree) across scene loads.
void DontDestroyOnLoad(GameObject* object);

// ---- templates ----

template <class T, class... Args>
T* GameObject::AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>, "components derive from engine::Component");
    auto component = std::make_shared<T>(std::forward<Args>(args)...);
    // Taken before the move below, which leaves component empty.
    T* raw = component.get();
    AttachComponent(std::move(component), detail::CallbackMask<T>());
    return raw;
}

// Returns the first match in list order, or null. The dynamic_cast also accepts derived types, so
// asking for a base class can return any component that inherits from it.
template <class T>
T* GameObject::GetComponent() const {
    for (const auto& c : components_) {
        if (c->destroyed_) {
            continue;
        }
        if (auto* typed = dynamic_cast<T*>(c.get())) {
            return typed;
        }
    }
    return nullptr;
}

// The result is a separate vector, so later changes to components_ do not disturb a caller looping
// over it.
template <class T>
std::vector<T*> GameObject::GetComponents() const {
    std::vector<T*> found;
    for (const auto& c : components_) {
        if (auto* typed = dynamic_cast<T*>(c.get()); typed != nullptr && !c->destroyed_) {
            found.push_back(typed);
        }
    }
    return found;
}

// Depth first, starting with this object: with children A and B, a match on a child of A is
// returned before one on B. Without includeInactive, an inactive object ends the search of its
// whole branch.
template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) {
        return nullptr;
    }
    if (T* own = GetComponent<T>()) {
        return own;
    }
    for (const Transform* child : transform_.children()) {
        if (T* found = child->gameObject().GetComponentInChildren<T>(includeInactive)) {
            return found;
        }
    }
    return nullptr;
}

// Same order and same inactive rule as GetComponentInChildren, but every match is gathered; an
// inactive start gives an empty vector unless includeInactive is set.
template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> found;
    if (!includeInactive && !activeInHierarchy_) {
        return found;
    }
    for (T* c : GetComponents<T>()) {
        found.push_back(c);
    }
    for (const Transform* child : transform_.children()) {
        for (T* c : child->gameObject().GetComponentsInChildren<T>(includeInactive)) {
            found.push_back(c);
        }
    }
    return found;
}

// Starts at this object and climbs to the root, where parent() is null. Active flags are not
// tested, so components on inactive objects are found too.
template <class T>
T* GameObject::GetComponentInParent() const {
    for (const Transform* t = &transform_; t != nullptr; t = t->parent()) {
        if (T* found = t->gameObject().GetComponent<T>()) {
            return found;
        }
    }
    return nullptr;
}

// The first match in AllObjects order, or null. includeInactive lifts only the active test;
// objects being destroyed are skipped either way.
template <class T>
T* GameObject::FindObjectOfType(bool includeInactive) {
    for (GameObject* go : AllObjects()) {
        if (go->isBeingDestroyed() || (!includeInactive && !go->activeInHierarchy())) {
            continue;
        }
        if (T* found = go->GetComponent<T>()) {
            return found;
        }
    }
    return nullptr;
}

// An object carrying several matching components contributes each of them, not just the first.
template <class T>
std::vector<T*> GameObject::FindObjectsOfType(bool includeInactive) {
    std::vector<T*> found;
    for (GameObject* go : AllObjects()) {
        if (go->isBeingDestroyed() || (!includeInactive && !go->activeInHierarchy())) {
            continue;
        }
        for (T* c : go->GetComponents<T>()) {
            found.push_back(c);
        }
    }
    return found;
}

// The Component lookups are defined here because their bodies need the complete GameObject type.
// They start from the owning object, so gameObject_ must be set before they are called.
template <class T>
T* Component::GetComponent() const {
    return gameObject_->GetComponent<T>();
}

template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return gameObject_->GetComponentInChildren<T>(includeInactive);
}

template <class T>
T* Component::GetComponentInParent() const {
    return gameObject_->GetComponentInParent<T>();
}

}  // namespace engine
