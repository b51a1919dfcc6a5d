#pragma once

#include <functional>
#include <memory>
#include <string>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

class GameObject;
class Transform;

// An object template: instantiating it builds a fresh object tree. The builder fills a new
// root object (named after the template); settings are set before any Awake runs, because
// the whole tree wakes up only when the outermost build has finished.
class ObjectTemplate {
public:
    using Builder = std::function<void(GameObject& root)>;

    ObjectTemplate(std::string name, Builder builder)
        : name_(std::move(name)), builder_(std::move(builder)) {}

    const std::string& name() const { return name_; }
    // Under parent (or at the scene root) with the root's local pose left as the builder made it.
    GameObject* Instantiate(Transform* parent = nullptr) const;
    // In the world at a position and rotation, optionally under a parent.
    GameObject* Instantiate(glm::vec3 position, glm::quat rotation,
                            Transform* parent = nullptr) const;

private:
    std::string name_;
    Builder builder_;
};

using TemplatePtr = std::shared_ptr<const ObjectTemplate>;

}  // namespace engine
