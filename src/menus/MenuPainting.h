#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "engine/render/Color.h"

namespace engine {
class Canvas;
}

namespace menus {

// The shapes the menus' pictures are made of, in the terms they are drawn in (corners of boxes,
// rings by their radii, paths of points), painted with engine::Canvas.
class MenuPainting {
public:
    static void Rect(engine::Canvas& canvas, glm::vec2 min, glm::vec2 max, engine::Color color);
    static void RoundedRect(engine::Canvas& canvas, glm::vec2 min, glm::vec2 max, float radius,
                            engine::Color color);
    // A rounded box shaded row by row from the bottom colour to the top one.
    static void RoundedGradient(engine::Canvas& canvas, glm::vec2 min, glm::vec2 max, float radius,
                                engine::Color bottom, engine::Color top);
    static void Ring(engine::Canvas& canvas, glm::vec2 centre, float inner, float outer,
                     engine::Color color);
    // Lines through the points, round at the joins; closed back to the first when asked.
    static void Path(engine::Canvas& canvas, const std::vector<glm::vec2>& points, float width,
                     engine::Color color, bool closed);
};

}  // namespace menus
