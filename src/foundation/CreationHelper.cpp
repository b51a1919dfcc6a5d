/*
 * Creates objects from templates and derives readable object names from C++ type names. The path
 * overloads load the template and then share the code of the template overloads, so a single null
 * check covers both a missing resource and a null argument.
 */
#include "foundation/CreationHelper.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

#include "engine/core/Resources.h"

engine::GameObject* CreationHelper::SpawnLocal(const engine::TemplatePtr& objectTemplate,
                                               engine::Transform* parent, glm::vec3 localPosition) {
    if (objectTemplate == nullptr) {
        return nullptr;
    }
    engine::GameObject* object = objectTemplate->Instantiate(parent);
    // Set after parenting, because the position is relative to the parent.
    object->transform().SetLocalPosition(localPosition);
    return object;
}

engine::GameObject* CreationHelper::SpawnLocal(std::string_view resourcePath,
                                               engine::Transform* parent, glm::vec3 localPosition) {
    return SpawnLocal(LoadTemplate(resourcePath), parent, localPosition);
}

engine::TemplatePtr CreationHelper::LoadTemplate(std::string_view resourcePath) {
    return engine::Resources::LoadTemplate(resourcePath);
}

engine::GameObject* CreationHelper::SpawnAt(const engine::TemplatePtr& objectTemplate,
                                            glm::vec3 position) {
    if (objectTemplate == nullptr) {
        return nullptr;
    }
    engine::GameObject* object = objectTemplate->Instantiate(nullptr);
    object->transform().SetPosition(position);
    return object;
}

// For "vehicle::Slot<game::Car>" start becomes 9 after the first "::"; the one inside the angle
// brackets is met at depth 1 and ignored, giving "Slot<game::Car>".
std::string CreationHelper::TypeName(const char* mangledName) {
    int status = 0;
    // __cxa_demangle returns a malloc'ed buffer, so it must be released with free, not delete.
    std::unique_ptr<char, decltype(&std::free)> demangled(
        abi::__cxa_demangle(mangledName, nullptr, nullptr, &status), &std::free);
    // If demangling fails, the mangled name itself is used.
    const std::string full = status == 0 && demangled ? demangled.get() : mangledName;
    // Cut after the last "::" outside template arguments.
    int depth = 0;
    std::size_t start = 0;
    for (std::size_t i = 0; i < full.size(); ++i) {
        const char c = full[i];
        if (c == '<') {
            ++depth;
        } else if (c == '>') {
            --depth;
        } else if (depth == 0 && c == ':' && i + 1 < full.size() && full[i + 1] == ':') {
            start = i + 2;
            // Steps over the second colon of the pair.
            ++i;
        }
    }
    return full.substr(start);
}
