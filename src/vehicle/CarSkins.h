#pragma once

#include <memory>

#include <glm/glm.hpp>

#include "engine/render/Color.h"

namespace engine {
class Texture;
}

namespace vehicle {

struct CarModelData;

// A car's skin is one small picture holding every part of the car: the livery in its upper
// half (u round the body from sill to sill over the roof, v from the tail to the nose) and
// the fixed parts below it (glass, head and tail lights, grille, tyre, rim, carbon), so the
// body, the cabin, the wheels and the trim all sample one texture whichever material they
// get. The alpha channel says how glossy each spot is. The four liveries of a model differ
// in pattern as well as colour: a racing stripe, a two-tone split, a side flash with a
// number disc, or a chequered band.
class CarSkins {
public:
    static constexpr int kWidth = 64;
    static constexpr int kHeight = 128;

    enum class Region { Livery, Glass, HeadLight, TailLight, Grille, Tyre, Rim, Carbon };

    static std::shared_ptr<engine::Texture> Make(const CarModelData& data, int skin);
    // Where a region's picture lies in the skin: maps (0..1, 0..1) inside the region.
    static glm::vec2 UV(Region region, glm::vec2 uv);

    // A soft dark patch for contact shadows under a car (alpha falls off to the edges).
    static std::shared_ptr<engine::Texture> SoftShadow();
};

}  // namespace vehicle
