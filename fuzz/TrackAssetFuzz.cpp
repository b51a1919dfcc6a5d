// The track asset's two files: the markers text, a NUL byte, the mesh text. An accepted track
// then goes where a race takes it first: the ray grid over its meshes, the road under each
// grid slot and the wheel rays there.
#include <cstdint>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "FuzzSupport.h"
#include "engine/physics/StaticMeshGrid.h"
#include "race/TrackAsset.h"

namespace {

struct EveryHit final : engine::StaticMeshGrid::Visitor {
    float Report(int, int, float fraction, glm::vec3) override { return fraction; }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto [markers, mesh] = fuzz::SplitAtNul(fuzz::Text(data, size));
    std::string problem;
    const auto track = race::TrackAsset::Parse(markers, mesh, &problem, "track", "mesh");
    if (!track) {
        fuzz::Expect(problem.rfind("track: ", 0) == 0 || problem.rfind("mesh: ", 0) == 0,
                     "a refused track names its file");
        fuzz::Expect(problem.find('\n') == std::string::npos, "a refusal is one line");
        return 0;
    }

    engine::StaticMeshGrid grid;
    std::vector<glm::vec3> corners;
    for (const race::TrackMesh& item : track->meshes) {
        corners.clear();
        for (const uint32_t index : item.indices) {
            fuzz::Expect(index < item.vertices.size(), "indices name vertices of their mesh");
            corners.push_back(item.vertices[index]);
        }
        grid.AddMesh(corners);
    }
    fuzz::Expect(grid.Build(), "an accepted track fits the ray grid");
    const std::vector<uint8_t> everyMesh(static_cast<size_t>(grid.meshCount()), 1);

    EveryHit hits;
    for (const bool reversed : {false, true}) {
        const race::TrackDirection& direction = track->Direction(reversed);
        fuzz::Expect(direction.grid.size() >= race::TrackAsset::kGridSlots,
                     "every car has a grid slot");
        for (const race::TrackPose& slot : direction.grid) {
            track->RoadHeightAt(slot.position.x, slot.position.z);
            const glm::vec3 from = slot.position + glm::vec3(0.0f, 1.0f, 0.0f);
            grid.Cast(from, from - glm::vec3(0.0f, 3.0f, 0.0f), 1.0f, everyMesh, hits);
            grid.Cast(from, from + 40.0f * glm::vec3(slot.Rotation() * glm::vec3(0, 0, 1)), 1.0f,
                      everyMesh, hits);
        }
    }
    return 0;
}
