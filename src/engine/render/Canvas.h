#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/Color.h"
#include "engine/render/Image.h"

namespace engine {

class Texture;

// Paints flat anti-aliased shapes into a picture, for icons and panels made in code.
// Coordinates are pixels with (0, 0) at the bottom left, y up (the Image's rows). Each shape is
// a signed distance (negative inside); a pixel is covered by the share 0.5 - d of its centre's
// distance, clamped to 0..1, which gives one pixel of soft edge. Shapes are laid over what is
// there with their colour's alpha times the coverage ("over" with straight alpha).
class Canvas {
public:
    Canvas(int width, int height, Color fill = Color::Clear());

    const Image& image() const { return image_; }

    void FillRect(glm::vec2 center, glm::vec2 halfSize, float cornerRadius, Color color);
    // A band of `width` pixels centred on the rounded rectangle's edge.
    void StrokeRect(glm::vec2 center, glm::vec2 halfSize, float cornerRadius, float width,
                    Color color);
    void FillCircle(glm::vec2 center, float radius, Color color);
    // A band of `width` along the circle from `fromDegrees` to `toDegrees` (counter-clockwise,
    // 0 pointing right), square ends.
    void StrokeArc(glm::vec2 center, float radius, float width, float fromDegrees, float toDegrees,
                   Color color);
    // A segment `width` pixels thick with round ends.
    void Line(glm::vec2 a, glm::vec2 b, float width, Color color);
    void FillTriangle(glm::vec2 a, glm::vec2 b, glm::vec2 c, Color color);
    // Any simple polygon, convex or not (inside by the even-odd rule).
    void FillPolygon(const std::vector<glm::vec2>& points, Color color);
    // The whole picture, row by row from the bottom colour to the top one (no blending).
    void FillVerticalGradient(Color bottom, Color top);

    std::shared_ptr<Texture> ToTexture(std::string name) const;
    // A texture that draw paints on a clear width x height canvas when it is first used, with
    // the wrap of ToTexture.
    static std::shared_ptr<Texture> Painted(int width, int height, std::string name,
                                            std::function<void(Canvas&)> draw);

private:
    // Lays `color` over the pixels of the box lo..hi by the coverage of `distance`.
    template <class Distance>
    void Paint(glm::vec2 lo, glm::vec2 hi, const Distance& distance, Color color);

    Image image_;
};

}  // namespace engine
