#pragma once

#include <string>
#include <string_view>

namespace engine {
class GameObject;
class Material;
}  // namespace engine
namespace vehicle {
class CarNameDisplay;
}

// Reads of render components, kept out of the test files that include the physics headers.
// The shared material of the first mesh part named `name` under root; null without one.
engine::Material* PartMaterial(const engine::GameObject& root, std::string_view name);
std::string PlateText(const vehicle::CarNameDisplay& plate);
