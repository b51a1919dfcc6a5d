#include "opponents/DesertExtraPoints.h"

#include <nlohmann/json.hpp>

#include "engine/core/Resources.h"

namespace opponents {

namespace {

using nlohmann::json;

glm::vec3 Vec3(const json& value) {
    if (!value.is_array() || value.size() != 3) {
        throw json::type_error::create(302, "expected three numbers", &value);
    }
    return {value[0].get<float>(), value[1].get<float>(), value[2].get<float>()};
}

}  // namespace

std::optional<DesertExtraPoints> DesertExtraPoints::Load(int course) {
    if (course < 1 || course > 3) {
        return std::nullopt;
    }
    const auto text = engine::Resources::LoadText("AI/DesertExtraPoints_" + std::to_string(course));
    if (!text) {
        return std::nullopt;
    }
    return Parse(*text);
}

std::optional<DesertExtraPoints> DesertExtraPoints::Parse(std::string_view text) {
    const json root = json::parse(text, nullptr, false);
    if (root.is_discarded()) {
        return std::nullopt;
    }
    try {
        DesertExtraPoints extras;
        extras.offset = Vec3(root.at("offset"));
        for (const json& item : root.at("points")) {
            extras.points.push_back({item.at("name").get<std::string>(), Vec3(item.at("position")),
                                     item.value("yaw", 0.0f)});
        }
        return extras;
    } catch (const json::exception&) {
        return std::nullopt;
    }
}

}  // namespace opponents
