#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

namespace app {

// What the track tools lay out for a track to be drawn with and nothing else reads
// (assets/Tracks/<Name>/scenery.json): the road and walls again with texture coordinates (on
// the solid meshes' own points), the kerbs, and the roadside objects by kind.
struct TrackScenery {
    struct Mesh {
        std::string name;  // the solid mesh it draws ("road", "wallLeft", ...) or "kerbs"
        std::string look;  // "asphalt", "wall", "kerb"
        std::vector<glm::vec3> vertices;
        std::vector<glm::vec2> uv;
        std::vector<uint32_t> indices;
    };
    struct Object {
        std::string kind;  // "tree", "stand", "rock", "cliff", "fence", "hedge", "house", ...
        glm::vec3 position{0.0f};
        float yawDegrees = 0.0f;
        // Size against the kind's own; the gantry's is the road's width.
        float scale = 1.0f;
    };

    // None when the file is missing or malformed.
    static std::optional<TrackScenery> Load(std::string_view trackName);
    static std::optional<TrackScenery> Parse(std::string_view json);

    const Mesh* FindMesh(std::string_view name) const;

    std::vector<Mesh> meshes;
    std::vector<Object> objects;
};

}  // namespace app
