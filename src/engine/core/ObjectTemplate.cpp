/*
 * Builds a tree by creating the named root and letting the builder, if set, fill it while a
 * BuildScope is open.
 */
#include "engine/core/ObjectTemplate.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace engine {

GameObject* ObjectTemplate::Instantiate(Transform* parent) const {
    BuildScope scope;
    GameObject* root = GameObject::Create(name_, parent);
    if (builder_) {
        builder_(*root);
    }
    return root;
}

GameObject* ObjectTemplate::Instantiate(glm::vec3 position, glm::quat rotation,
                                        Transform* parent) const {
    BuildScope scope;
    GameObject* root = GameObject::Create(name_, parent);
    if (builder_) {
        builder_(*root);
    }
    // Comes after the builder, so this pose replaces any the builder gave the root.
    root->transform().SetPositionAndRotation(position, rotation);
    return root;
}

}  // namespace engine
