/*
 * Keeps one process-wide table of layer names, indexed by layer number, and turns names into
 * indices or bit masks by linear search. Setting a name does not check for duplicates; the lowest
 * layer carrying it wins.
 */
#include "engine/core/LayerMask.h"

#include <array>

#include "engine/core/GameObject.h"

namespace engine {

namespace {

std::array<std::string, GameObject::kLayerCount>& Names() {
    static std::array<std::string, GameObject::kLayerCount> names;
    return names;
}

}  // namespace

void LayerMask::SetLayerName(int layer, std::string name) {
    if (layer < 0 || layer >= GameObject::kLayerCount) {
        return;
    }
    Names()[static_cast<size_t>(layer)] = std::move(name);
}

int LayerMask::NameToLayer(std::string_view name) {
    // Unnamed layers hold empty strings, so without this test an empty name would match the first
    // of them.
    if (name.empty()) {
        return -1;
    }
    const auto& names = Names();
    for (int i = 0; i < GameObject::kLayerCount; ++i) {
        if (names[static_cast<size_t>(i)] == name) {
            return i;
        }
    }
    return -1;
}

const std::string& LayerMask::LayerToName(int layer) {
    static const std::string none;
    if (layer < 0 || layer >= GameObject::kLayerCount) {
        return none;
    }
    return Names()[static_cast<size_t>(layer)];
}

uint32_t LayerMask::GetMask(std::initializer_list<std::string_view> names) {
    uint32_t mask = 0;
    for (std::string_view name : names) {
        const int layer = NameToLayer(name);
        if (layer >= 0) {
            // Names on layers 3 and 5 give 8 + 32 = 40. The unsigned 1 keeps the shift to bit 31
            // well defined.
            mask |= 1u << layer;
        }
    }
    return mask;
}

void LayerMask::ClearNames() {
    for (auto& name : Names()) {
        name.clear();
    }
}

}  // namespace engine
