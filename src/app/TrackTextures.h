#pragma once

#include <memory>
#include <string>

#include <glm/glm.hpp>

#include "setup/TrackInfo.h"

namespace engine {
class Texture;
}

namespace app {

// The pictures the tracks are drawn with, painted by code from value noise: asphalt with its
// edge lines (across the road's whole width), kerb stripes, each track's wall, the ground per
// surface, the chequered line, and the scenery atlas that every roadside object samples.
// Each is made once per process and shared.
class TrackTextures {
public:
    // The road's picture: u across the road (0 at the left wall), v along it.
    static std::shared_ptr<engine::Texture> Asphalt();
    static std::shared_ptr<engine::Texture> Kerb();
    // u along the wall, v from its foot under the ground (0) to its top (1).
    static std::shared_ptr<engine::Texture> Wall(setup::TrackInfo::Track track);
    // "grass", "rock" or "sand"; anything else gets grass.
    static std::shared_ptr<engine::Texture> Ground(const std::string& surface);
    static std::shared_ptr<engine::Texture> Chequer();

    // The scenery atlas: a grid of kAtlasCells x kAtlasCells pictures.
    enum class Cell {
        White,
        Leaves,
        Bark,
        Rock,
        HouseWall,
        Roof,
        Crowd,
        Banner,
        Cone,
        Planks,
        Hedge,
        Sand,
        Metal,
        Window,
        Stripes,
        Grass,
    };
    static constexpr int kAtlasCells = 4;
    static std::shared_ptr<engine::Texture> Atlas();
    // Where a cell's picture lies in the atlas: maps (0..1, 0..1) inside the cell.
    static glm::vec2 AtlasUV(Cell cell, glm::vec2 uv);
};

}  // namespace app
