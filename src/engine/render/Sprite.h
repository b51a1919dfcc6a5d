#pragma once

#include <memory>

#include <glm/glm.hpp>

#include "engine/render/Rect.h"
#include "engine/render/Texture.h"

namespace engine {

// A picture cut from a texture: a pixel rectangle, its pivot (0..1 across the rectangle)
// and how many pixels make one world unit.
struct Sprite {
    std::shared_ptr<Texture> texture;
    Rect rect;
    glm::vec2 pivot{0.5f, 0.5f};
    float pixelsPerUnit = 100.0f;

    // The whole texture, pivot in the centre.
    static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture> texture,
                                          float pixelsPerUnit = 100.0f);
};

}  // namespace engine
