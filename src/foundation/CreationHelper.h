#pragma once

// The standard ways of creating scene objects: from a template (given, or loaded by resource
// path) under a parent at a local position or in the world at a position, or as a new empty
// object carrying one component. A missing template gives null, never a crash.

#include <string>
#include <string_view>
#include <typeinfo>

#include <glm/glm.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/ObjectTemplate.h"

class CreationHelper {
public:
    // Instantiates the template under parent (or at the scene root) and sets its local position.
    static engine::GameObject* SpawnLocal(const engine::TemplatePtr& objectTemplate,
                                          engine::Transform* parent, glm::vec3 localPosition);
    static engine::GameObject* SpawnLocal(std::string_view resourcePath, engine::Transform* parent,
                                          glm::vec3 localPosition);

    // As SpawnLocal, returning the new object's T (null when the template has none).
    template <class T>
    static T* SpawnLocal(const engine::TemplatePtr& objectTemplate, engine::Transform* parent,
                         glm::vec3 localPosition) {
        return ComponentOf<T>(SpawnLocal(objectTemplate, parent, localPosition));
    }
    template <class T>
    static T* SpawnLocal(std::string_view resourcePath, engine::Transform* parent,
                         glm::vec3 localPosition) {
        return ComponentOf<T>(SpawnLocal(resourcePath, parent, localPosition));
    }

    // Instantiates the template at the scene root at a world position; returns its T.
    template <class T>
    static T* Spawn(const engine::TemplatePtr& objectTemplate, glm::vec3 position) {
        return ComponentOf<T>(SpawnAt(objectTemplate, position));
    }
    template <class T>
    static T* Spawn(std::string_view resourcePath, glm::vec3 position) {
        return ComponentOf<T>(SpawnAt(LoadTemplate(resourcePath), position));
    }

    // A new empty object named after T (unqualified: "TiltSteering", not "vehicle::TiltSteering")
    // under parent, carrying a new T.
    template <class T>
    static T* SpawnScriptInstance(engine::Transform* parent) {
        static const std::string name = TypeName(typeid(T).name());
        return engine::GameObject::Create(name, parent)->AddComponent<T>();
    }

    // The unqualified class name of a mangled type name; the template arguments are kept.
    static std::string TypeName(const char* mangledName);

private:
    static engine::TemplatePtr LoadTemplate(std::string_view resourcePath);
    static engine::GameObject* SpawnAt(const engine::TemplatePtr& objectTemplate,
                                       glm::vec3 position);

    template <class T>
    static T* ComponentOf(engine::GameObject* object) {
        return object != nullptr ? object->GetComponent<T>() : nullptr;
    }
};
