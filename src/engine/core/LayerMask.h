#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace engine {

// Names of the 32 object layers, a project setting the game fills in at start-up ("Car" for
// every car's colliders, ...). Process-wide: names outlive engines and scenes.
class LayerMask {
public:
    // Names an empty name clears; layers outside 0..31 are refused.
    static void SetLayerName(int layer, std::string name);
    // The layer carrying the name, or -1 when no layer has it.
    static int NameToLayer(std::string_view name);
    // "" for an unnamed or out-of-range layer.
    static const std::string& LayerToName(int layer);
    // One bit per named layer; unknown names add nothing.
    static uint32_t GetMask(std::initializer_list<std::string_view> names);
    // Every layer unnamed again (tests).
    static void ClearNames();
};

}  // namespace engine
