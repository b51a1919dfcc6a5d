/*
 * Creates scene objects, keeps their scene and active state in step with the hierarchy, and finds
 * or destroys them. The engine's registry owns the objects, and callers work with raw pointers.
 * Changes to an object's own active flag or its parent meet in RefreshActiveInHierarchy, which has
 * the engine wake or shut down the subtree only when the effective state changes. Searches walk
 * the registry and pass over inactive objects and those waiting for destruction.
 */
#include "engine/core/GameObject.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace engine {

GameObject::GameObject(Token, std::string name) : name_(std::move(name)), transform_(*this) {}

GameObject::~GameObject() = default;

GameObject* GameObject::Create(std::string name, Transform* parent) {
    Engine& engine = Engine::Get();
    auto object = std::make_shared<GameObject>(Token{}, std::move(name));
    GameObject* raw = object.get();
    raw->scene_ = &engine.activeScene();
    engine.Register(std::move(object));
    if (parent != nullptr) {
        raw->transform_.SetParent(parent, false);
    }
    return raw;
}

void GameObject::SetLayer(int layer) {
    if (layer < 0 || layer >= kLayerCount) {
        LogWarning("layer out of range for " + name_ + ": " + std::to_string(layer));
        return;
    }
    if (layer != layer_) {
        layer_ = layer;
        // Counts real changes only: setting the same layer twice in a row adds one at most.
        ++layerChanges_;
    }
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active || destroyed_) {
        return;
    }
    // This is the object's own wish; whether it takes effect depends on the parents too.
    activeSelf_ = active;
    RefreshActiveInHierarchy();
}

void GameObject::RefreshActiveInHierarchy() {
    const Transform* parent = transform_.parent();
    const bool shouldBe =
        activeSelf_ && (parent == nullptr || parent->gameObject().activeInHierarchy_);
    // Under an inactive parent, SetActive(true) leaves shouldBe false, so no hook runs now.
    // ActivateTree reads activeSelf_ when the parent is activated later.
    if (shouldBe == activeInHierarchy_) {
        return;
    }
    Engine& engine = Engine::Get();
    if (shouldBe) {
        engine.ActivateTree(*this);
    } else {
        engine.DeactivateTree(*this);
    }
}

void GameObject::OnParentChanged() {
    const Transform* parent = transform_.parent();
    // Detaching leaves the scene unchanged; only a parent from another scene moves the subtree.
    if (parent != nullptr && parent->gameObject().scene_ != scene_) {
        // A subtree always lives in its root's scene.
        Scene* scene = parent->gameObject().scene_;
        std::vector<GameObject*> stack{this};
        while (!stack.empty()) {
            GameObject* go = stack.back();
            stack.pop_back();
            go->scene_ = scene;
            for (Transform* child : go->transform_.children()) {
                stack.push_back(&child->gameObject());
            }
        }
    }
    // Comes after the scene change, so hooks run from here already see the new scene_.
    RefreshActiveInHierarchy();
}

void GameObject::AttachComponent(std::shared_ptr<Component> component, uint8_t callbacks) {
    Component* raw = component.get();
    // The back pointer and callback mask must be set before ActivateComponent, which reads both.
    // On an inactive object the component simply waits for ActivateTree.
    raw->gameObject_ = this;
    raw->callbacks_ = callbacks;
    components_.push_back(std::move(component));
    if (activeInHierarchy_ && !destroyed_) {
        Engine::Get().ActivateComponent(*raw);
    }
}

std::vector<GameObject*> GameObject::AllObjects() {
    return Engine::Get().Objects();
}

// A plain name matches at any depth, while a path starts at a root. "Ship/Wing/Flap" looks for a
// root named "Ship" and passes "Wing/Flap" to its transform; if that finds nothing active, the
// next root with the same name is tried.
GameObject* GameObject::Find(std::string_view nameOrPath) {
    const size_t slash = nameOrPath.find('/');
    for (GameObject* go : AllObjects()) {
        if (go->isBeingDestroyed() || !go->activeInHierarchy()) {
            continue;
        }
        if (slash == std::string_view::npos) {
            if (go->name_ == nameOrPath) {
                return go;
            }
        } else if (go->transform_.parent() == nullptr && go->name_ == nameOrPath.substr(0, slash)) {
            Transform* found = go->transform_.Find(nameOrPath.substr(slash + 1));
            if (found != nullptr && found->gameObject().activeInHierarchy()) {
                return &found->gameObject();
            }
        }
    }
    return nullptr;
}

GameObject* GameObject::FindWithTag(std::string_view tag) {
    for (GameObject* go : AllObjects()) {
        // An object counts as being destroyed as soon as Destroy is called on it, so it is no
        // longer found even though it lives until the end of the frame.
        if (!go->isBeingDestroyed() && go->activeInHierarchy() && go->tag_ == tag) {
            return go;
        }
    }
    return nullptr;
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(std::string_view tag) {
    std::vector<GameObject*> found;
    for (GameObject* go : AllObjects()) {
        if (!go->isBeingDestroyed() && go->activeInHierarchy() && go->tag_ == tag) {
            found.push_back(go);
        }
    }
    return found;
}

void Destroy(GameObject* object) {
    if (object != nullptr) {
        Engine::Get().QueueDestroy(*object);
    }
}

void Destroy(Component* component) {
    if (component != nullptr) {
        Engine::Get().QueueDestroy(*component);
    }
}

// OnDisable and OnDestroy run before this returns, even in the middle of a frame, so the caller
// should not use the pointer afterwards.
void DestroyImmediate(GameObject* object) {
    if (object != nullptr) {
        Engine::Get().DestroyNow(*object);
    }
}

void DestroyImmediate(Component* component) {
    if (component != nullptr) {
        Engine::Get().DestroyNow(*component);
    }
}

void DontDestroyOnLoad(GameObject* object) {
    if (object == nullptr) {
        return;
    }
    // The whole tree moves, because a scene switch destroys the old scene root by root, and a
    // child moved alone would go down with its root.
    GameObject& root = object->transform().root().gameObject();
    Scene* persistent = &Engine::Get().persistentScene();
    std::vector<GameObject*> stack{&root};
    while (!stack.empty()) {
        GameObject* go = stack.back();
        stack.pop_back();
        go->scene_ = persistent;
        for (Transform* child : go->transform().children()) {
            stack.push_back(&child->gameObject());
        }
    }
}

}  // namespace engine
