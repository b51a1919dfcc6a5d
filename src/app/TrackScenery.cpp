#include "app/TrackScenery.h"

#include <nlohmann/json.hpp>

#include "engine/core/Resources.h"

namespace app {

namespace {

using nlohmann::json;

template <class T, class Make>
std::vector<T> Groups(const json& flat, size_t size, Make make) {
    if (!flat.is_array() || flat.size() % size != 0) {
        throw std::runtime_error("bad array");
    }
    std::vector<T> out;
    out.reserve(flat.size() / size);
    for (size_t i = 0; i < flat.size(); i += size) {
        out.push_back(make(flat, i));
    }
    return out;
}

}  // namespace

std::optional<TrackScenery> TrackScenery::Load(std::string_view trackName) {
    const auto text = engine::Resources::LoadText("Tracks/" + std::string(trackName) + "/scenery");
    if (!text) {
        return std::nullopt;
    }
    return Parse(*text);
}

std::optional<TrackScenery> TrackScenery::Parse(std::string_view text) {
    try {
        const json doc = json::parse(text);
        TrackScenery scenery;
        for (const json& m : doc.at("meshes")) {
            Mesh mesh;
            mesh.name = m.at("name").get<std::string>();
            mesh.look = m.at("look").get<std::string>();
            mesh.vertices = Groups<glm::vec3>(m.at("vertices"), 3, [](const json& a, size_t i) {
                return glm::vec3(a[i].get<float>(), a[i + 1].get<float>(), a[i + 2].get<float>());
            });
            mesh.uv = Groups<glm::vec2>(m.at("uv"), 2, [](const json& a, size_t i) {
                return glm::vec2(a[i].get<float>(), a[i + 1].get<float>());
            });
            mesh.indices = m.at("indices").get<std::vector<uint32_t>>();
            if (mesh.uv.size() != mesh.vertices.size() || mesh.indices.size() % 3 != 0) {
                return std::nullopt;
            }
            for (uint32_t index : mesh.indices) {
                if (index >= mesh.vertices.size()) {
                    return std::nullopt;
                }
            }
            scenery.meshes.push_back(std::move(mesh));
        }
        for (const json& o : doc.at("objects")) {
            Object object;
            object.kind = o.at(0).get<std::string>();
            object.position = {o.at(1).get<float>(), o.at(2).get<float>(), o.at(3).get<float>()};
            object.yawDegrees = o.at(4).get<float>();
            object.scale = o.at(5).get<float>();
            scenery.objects.push_back(std::move(object));
        }
        return scenery;
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

const TrackScenery::Mesh* TrackScenery::FindMesh(std::string_view name) const {
    for (const Mesh& mesh : meshes) {
        if (mesh.name == name) {
            return &mesh;
        }
    }
    return nullptr;
}

}  // namespace app
