#include "race/GameModeLayout.h"

#include <nlohmann/json.hpp>

#include "engine/core/Resources.h"

namespace race {

namespace {

using nlohmann::json;

constexpr int kLayoutFormatVersion = 1;

bool IsNumbers(const json& value, size_t size) {
    if (!value.is_array() || value.size() != size) {
        return false;
    }
    for (const json& item : value) {
        if (!item.is_number()) {
            return false;
        }
    }
    return true;
}

glm::vec3 MarkerVec3(const json& value, size_t offset) {
    return {value[offset].get<float>(), value[offset + 1].get<float>(),
            value[offset + 2].get<float>()};
}

}  // namespace

std::optional<GameModeLayout> GameModeLayout::Load(std::string_view name) {
    const auto text = engine::Resources::LoadText("GameModes/" + std::string(name));
    if (!text) {
        return std::nullopt;
    }
    return Parse(*text);
}

std::optional<GameModeLayout> GameModeLayout::Parse(std::string_view text) {
    const json root = json::parse(text, nullptr, false);
    if (!root.is_object() || root.value("format", 0) != kLayoutFormatVersion) {
        return std::nullopt;
    }
    const auto mode = root.find("mode");
    const auto track = root.find("track");
    const auto markers = root.find("markers");
    if (mode == root.end() || !mode->is_string() || track == root.end() || !track->is_string() ||
        markers == root.end() || !markers->is_array()) {
        return std::nullopt;
    }
    GameModeLayout layout;
    layout.mode = mode->get<std::string>();
    layout.track = track->get<std::string>();
    for (const json& item : *markers) {
        if (!IsNumbers(item, 7)) {
            return std::nullopt;
        }
        layout.markers.push_back(
            {{MarkerVec3(item, 0), item[3].get<float>()}, MarkerVec3(item, 4)});
    }
    if (const auto back = root.find("back"); back != root.end()) {
        if (!IsNumbers(*back, 3)) {
            return std::nullopt;
        }
        layout.backSize = MarkerVec3(*back, 0);
    }
    return layout;
}

}  // namespace race
