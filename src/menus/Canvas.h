#pragma once

#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/Color.h"
#include "engine/render/Image.h"

namespace engine {
class Texture;
}

namespace menus {

// A small painter for the pictures the menus draw themselves (icons, card backgrounds, the
// courses of the stages). Shapes are filled by coverage: every pixel is split into 4 x 4
// samples and blends the colour in by the share of samples inside the shape, so edges come out
// smooth. Coordinates are pixels with (0, 0) at the bottom left, as the texture is drawn.
class Canvas {
public:
    Canvas(int width, int height, engine::Color fill = engine::Color::Clear());

    int width() const { return image_.width(); }
    int height() const { return image_.height(); }
    const engine::Image& image() const { return image_; }

    void FillRect(glm::vec2 min, glm::vec2 max, engine::Color color);
    void FillRoundedRect(glm::vec2 min, glm::vec2 max, float radius, engine::Color color);
    // A rounded rectangle shaded from the bottom colour to the top colour.
    void FillRoundedGradient(glm::vec2 min, glm::vec2 max, float radius, engine::Color bottom,
                             engine::Color top);
    void FillCircle(glm::vec2 centre, float radius, engine::Color color);
    // A ring between two radii.
    void FillRing(glm::vec2 centre, float inner, float outer, engine::Color color);
    // Any simple polygon (even-odd rule).
    void FillPolygon(const std::vector<glm::vec2>& points, engine::Color color);
    // A line of the given width with round ends.
    void Line(glm::vec2 a, glm::vec2 b, float width, engine::Color color);
    // A closed or open path of lines with round joins; segments overlap at the joins, so the
    // colour should be opaque.
    void Path(const std::vector<glm::vec2>& points, float width, engine::Color color, bool closed);
    // The whole picture shaded from the bottom colour to the top colour.
    void VerticalGradient(engine::Color bottom, engine::Color top);

    std::shared_ptr<engine::Texture> ToTexture(std::string name) const;

private:
    template <class Covered>
    void Fill(glm::vec2 min, glm::vec2 max, engine::Color color, Covered covered);
    void Blend(int x, int y, engine::Color color, float coverage);

    engine::Image image_;
};

}  // namespace menus
