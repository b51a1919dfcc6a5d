/*
 * Reads a track's drawn meshes and roadside objects from JSON text into plain vectors. Load
 * fetches the text by track name and hands it to Parse; the helpers throw on bad data and Parse
 * turns any std::exception into an empty optional, so a caller gets the whole scenery or none of
 * it.
 */
#include "app/TrackScenery.h"

#include <cmath>
#include <cstdint>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "engine/core/Resources.h"
#include "foundation/JsonNumbers.h"

namespace app {

namespace {

using nlohmann::json;

// Objects are hashed and chunked by tenths of metres as ints; a track is a few kilometres.
constexpr float kMaxObjectMetres = 1.0e7f;

// The bound keeps the later conversion inside an int: 1.0e7 metres is 1.0e8 tenths, against a
// limit of about 2.1e9.
float ObjectCoordinate(const json& value) {
    const float metres = JsonNumbers::Float(value);
    if (std::fabs(metres) > kMaxObjectMetres) {
        throw JsonNumbers::Malformed("an object lies beyond the world");
    }
    return metres;
}

// Cuts a flat array into elements of size numbers; make gets the whole array and the index of the
// element's first number. With size 3, nine numbers give calls at 0, 3 and 6, an empty array gives
// an empty vector, and ten numbers throw.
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
                return JsonNumbers::Vec3(a, i);
            });
            mesh.uv = Groups<glm::vec2>(m.at("uv"), 2, [](const json& a, size_t i) {
                return glm::vec2(JsonNumbers::Float(a[i]), JsonNumbers::Float(a[i + 1]));
            });
            const json& indices = m.at("indices");
            if (!indices.is_array() || mesh.uv.size() != mesh.vertices.size() ||
                indices.size() % 3 != 0) {
                return std::nullopt;
            }
            // Signed, so that a mesh without vertices gives -1 and leaves no index valid, where an
            // unsigned subtraction would wrap to a huge bound.
            const auto lastVertex = static_cast<int64_t>(mesh.vertices.size()) - 1;
            mesh.indices.reserve(indices.size());
            for (const json& index : indices) {
                mesh.indices.push_back(static_cast<uint32_t>(
                    JsonNumbers::Whole(index, 0, lastVertex, "a vertex index")));
            }
            scenery.meshes.push_back(std::move(mesh));
        }
        for (const json& o : doc.at("objects")) {
            Object object;
            // A row is kind, x, y, z, yaw, scale; at() throws on a row that is too short.
            object.kind = o.at(0).get<std::string>();
            object.position = {ObjectCoordinate(o.at(1)), ObjectCoordinate(o.at(2)),
                               ObjectCoordinate(o.at(3))};
            object.yawDegrees = JsonNumbers::Float(o.at(4));
            object.scale = JsonNumbers::Float(o.at(5));
            scenery.objects.push_back(std::move(object));
        }
        return scenery;
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

// Of meshes with the same name the first wins. The pointer aims into the meshes vector, so it
// holds only while that vector is alive and unchanged.
const TrackScenery::Mesh* TrackScenery::FindMesh(std::string_view name) const {
    for (const Mesh& mesh : meshes) {
        if (mesh.name == name) {
            return &mesh;
        }
    }
    return nullptr;
}

}  // namespace app
