/*
 * Reads a Desert course's offset and named extra points from a JSON text asset. Load finds the
 * asset and passes its text to Parse, which accepts it whole or refuses it with a reason.
 * Exceptions from the JSON access and number helpers are caught in Parse and become that reason.
 */
#include "opponents/DesertExtraPoints.h"

#include <utility>

#include <nlohmann/json.hpp>

#include "engine/core/Resources.h"
#include "foundation/JsonNumbers.h"

namespace opponents {

namespace {

using nlohmann::json;

using Malformed = JsonNumbers::Malformed;

// The size check comes first so that a wrong count is reported as such; Parse catches the throw.
glm::vec3 Position(const json& value) {
    if (!value.is_array() || value.size() != 3) {
        throw Malformed("a position is not three numbers");
    }
    return JsonNumbers::Vec3(value);
}

}  // namespace

std::optional<DesertExtraPoints> DesertExtraPoints::Load(int course, std::string* problem) {
    // Other courses have no extras, which isn't an error: problem stays untouched.
    if (course < 1 || course > 3) {
        return std::nullopt;
    }
    const std::string path = "AI/DesertExtraPoints_" + std::to_string(course);
    const auto asset = engine::Resources::LoadTextAsset(path);
    if (!asset) {
        if (problem != nullptr) {
            *problem = (engine::Resources::AssetsDir() / path).string() + ": no such file";
        }
        return std::nullopt;
    }
    auto extras = Parse(asset->text, problem);
    if (!extras && problem != nullptr) {
        *problem = asset->file.string() + ": " + *problem;
    }
    return extras;
}

std::optional<DesertExtraPoints> DesertExtraPoints::Parse(std::string_view text,
                                                          std::string* problem) {
    const auto refuse = [problem](std::string what) {
        if (problem != nullptr) {
            *problem = std::move(what);
        }
        return std::nullopt;
    };
    // The false argument turns off parse exceptions; bad text yields a discarded value instead.
    const json root = json::parse(text, nullptr, false);
    if (root.is_discarded()) {
        return refuse("not JSON");
    }
    try {
        DesertExtraPoints extras;
        // at() throws on a missing key or a non-object, which the json::exception handler below
        // turns into a refusal.
        extras.offset = Position(root.at("offset"));
        const json& points = root.at("points");
        if (!points.is_array() || points.empty()) {
            return refuse("no points");
        }
        for (const json& item : points) {
            const json& name = item.at("name");
            if (!name.is_string() || name.get_ref<const std::string&>().empty()) {
                return refuse("a point has no name");
            }
            // Optional, unlike name and position: a missing yaw means 0.
            const auto yaw = item.find("yaw");
            extras.points.push_back({name.get<std::string>(), Position(item.at("position")),
                                     yaw != item.end() ? JsonNumbers::Float(*yaw) : 0.0f});
        }
        return extras;
    } catch (const json::exception& e) {
        return refuse(e.what());
    } catch (const Malformed& e) {
        return refuse(e.what());
    }
}

}  // namespace opponents
