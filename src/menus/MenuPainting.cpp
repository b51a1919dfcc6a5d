/*
 * Converts corners, radii and point lists into the centre, half-size and stroke calls of the
 * canvas. Nothing is kept between calls; each shape goes straight to the canvas it is given.
 */
#include "menus/MenuPainting.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Canvas.h"

namespace menus {

void MenuPainting::Rect(engine::Canvas& canvas, glm::vec2 min, glm::vec2 max, engine::Color color) {
    // The canvas takes a centre and half sizes: corners (10, 20) and (30, 60) become centre (20,
    // 40) and half size (10, 20).
    canvas.FillRect((min + max) * 0.5f, (max - min) * 0.5f, 0.0f, color);
}

void MenuPainting::RoundedRect(engine::Canvas& canvas, glm::vec2 min, glm::vec2 max, float radius,
                               engine::Color color) {
    canvas.FillRect((min + max) * 0.5f, (max - min) * 0.5f, radius, color);
}

void MenuPainting::RoundedGradient(engine::Canvas& canvas, glm::vec2 min, glm::vec2 max,
                                   float radius, engine::Color bottom, engine::Color top) {
    // At least 1, so the colour fraction below never divides by zero.
    const float height = std::max(max.y - min.y, 1.0f);
    // A radius over half the shorter side would make opposite corners overlap.
    radius = std::clamp(radius, 0.0f, std::min(max.x - min.x, height) * 0.5f);
    for (float y = std::floor(min.y); y < max.y; y += 1.0f) {
        const float middle = std::clamp(y + 0.5f, min.y, max.y);
        // How far the rounded corners pull this row in.
        const float fromEdge = std::min(middle - min.y, max.y - middle);
        float inset = 0.0f;
        if (fromEdge < radius) {
            const float dy = radius - fromEdge;
            // Circle geometry: with radius 10 and a row 2 from the edge, dy is 8 and the inset 10
            // - sqrt(100 - 64) = 4.
            inset = radius - std::sqrt(std::max(radius * radius - dy * dy, 0.0f));
        }
        const engine::Color c = engine::Color::Lerp(bottom, top, (middle - min.y) / height);
        canvas.FillRect({(min.x + max.x) * 0.5f, y + 0.5f}, {(max.x - min.x) * 0.5f - inset, 0.5f},
                        0.0f, c);
    }
}

void MenuPainting::Ring(engine::Canvas& canvas, glm::vec2 centre, float inner, float outer,
                        engine::Color color) {
    // The stroke runs midway between the radii: 8 and 12 give a radius of 10 and a width of 4.
    canvas.StrokeArc(centre, (inner + outer) * 0.5f, outer - inner, 0.0f, 360.0f, color);
}

void MenuPainting::Path(engine::Canvas& canvas, const std::vector<glm::vec2>& points, float width,
                        engine::Color color, bool closed) {
    if (points.size() < 2) {
        return;
    }
    // A closed path has one more segment, and the modulo below joins the last point to the first:
    // three points give 3 segments closed, 2 open.
    const size_t segments = closed ? points.size() : points.size() - 1;
    for (size_t i = 0; i < segments; ++i) {
        canvas.Line(points[i], points[(i + 1) % points.size()], width, color);
    }
}

}  // namespace menus
