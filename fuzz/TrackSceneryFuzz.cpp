// What a track is drawn with (a track's scenery file): accepted scenery holds only finite
// numbers, texture coordinates for every point, whole triangles of its own points and objects
// the roadside can chunk.
#include <cmath>

#include "FuzzSupport.h"
#include "app/TrackScenery.h"

namespace {

bool Finite(glm::vec3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto scenery = app::TrackScenery::Parse(fuzz::Text(data, size));
    if (!scenery) {
        return 0;
    }
    for (const app::TrackScenery::Mesh& mesh : scenery->meshes) {
        fuzz::Expect(mesh.uv.size() == mesh.vertices.size(), "every point has its uv");
        fuzz::Expect(mesh.indices.size() % 3 == 0, "indices are whole triangles");
        for (const uint32_t index : mesh.indices) {
            fuzz::Expect(index < mesh.vertices.size(), "indices name points of their mesh");
        }
        for (const glm::vec3 point : mesh.vertices) {
            fuzz::Expect(Finite(point), "points are finite");
        }
        for (const glm::vec2 uv : mesh.uv) {
            fuzz::Expect(std::isfinite(uv.x) && std::isfinite(uv.y), "uvs are finite");
        }
    }
    for (const app::TrackScenery::Object& object : scenery->objects) {
        fuzz::Expect(Finite(object.position) && std::isfinite(object.yawDegrees) &&
                         std::isfinite(object.scale),
                     "objects are placed by finite numbers");
        // The roadside hashes positions by tenths of metres and chunks them, both as ints.
        const glm::vec3 tenths = object.position * 10.0f;
        fuzz::Expect(std::fabs(tenths.x) < 2.0e9f && std::fabs(tenths.z) < 2.0e9f,
                     "objects lie where the roadside can chunk them");
    }
    return 0;
}
