/*
 * Rasterises shapes into an image by testing sample points. The shape methods end in Fill, giving
 * it an area to scan and a test for whether a point is inside; Fill clips the area to the image,
 * counts hits per pixel and passes their share to Blend, which mixes the colour over what is
 * there. Later shapes therefore lie on top of earlier ones. VerticalGradient bypasses this and
 * overwrites every pixel, so it belongs before the shapes.
 */
#include "menus/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Texture.h"

namespace menus {

namespace {

constexpr int kSamples = 4;

// Projects p onto the line through a and b and clamps t to 0..1, so past an end the distance is to
// that end point, which rounds the ends in Line. When a equals b, t stays 0 and the line becomes a
// dot.
float SegmentDistance(glm::vec2 p, glm::vec2 a, glm::vec2 b) {
    const glm::vec2 ab = b - a;
    const float len2 = glm::dot(ab, ab);
    const float t = len2 > 0.0f ? std::clamp(glm::dot(p - a, ab) / len2, 0.0f, 1.0f) : 0.0f;
    return glm::length(p - (a + ab * t));
}

// c is the nearest point to p in the rectangle shrunk by r, so the length test cuts only the
// corners. With a 10 x 10 rectangle at the origin and r = 2, p (0.5, 0.5) gives c (2, 2) and a
// distance of about 2.12, which is outside. r must not exceed half the shorter side, or the
// clamp's bounds cross.
bool InRoundedRect(glm::vec2 p, glm::vec2 min, glm::vec2 max, float r) {
    const glm::vec2 c = glm::clamp(p, min + r, max - r);
    return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y && glm::length(p - c) <= r;
}

}  // namespace

Canvas::Canvas(int width, int height, engine::Color fill) : image_(width, height, fill) {}

void Canvas::Blend(int x, int y, engine::Color c, float coverage) {
    if (coverage <= 0.0f || x < 0 || y < 0 || x >= width() || y >= height()) {
        return;
    }
    const float a = c.a * coverage;
    const engine::Color d = image_.GetPixel(x, y);
    // Source-over with straight alpha: 0.5 over 0.5 gives 0.5 + 0.5 * 0.5 = 0.75. mix divides by
    // outA to undo the alpha weighting, hence the return at zero.
    const float outA = a + d.a * (1.0f - a);
    if (outA <= 0.0f) {
        return;
    }
    const auto mix = [&](float src, float dst) {
        return (src * a + dst * d.a * (1.0f - a)) / outA;
    };
    image_.SetPixel(x, y, engine::Color(mix(c.r, d.r), mix(c.g, d.g), mix(c.b, d.b), outA));
}

template <class Covered>
void Canvas::Fill(glm::vec2 min, glm::vec2 max, engine::Color color, Covered covered) {
    const int x0 = std::max(0, static_cast<int>(std::floor(min.x)));
    const int y0 = std::max(0, static_cast<int>(std::floor(min.y)));
    // Rounding up can take in a pixel past the shape; its samples all miss, and Blend ignores zero
    // coverage.
    const int x1 = std::min(width() - 1, static_cast<int>(std::ceil(max.x)));
    const int y1 = std::min(height() - 1, static_cast<int>(std::ceil(max.y)));
    for (int y = y0; y <= y1; ++y) {
        for (int x = x0; x <= x1; ++x) {
            int hits = 0;
            for (int sy = 0; sy < kSamples; ++sy) {
                for (int sx = 0; sx < kSamples; ++sx) {
                    // Samples sit at the centres of the sub-cells, at 0.125, 0.375, 0.625 and
                    // 0.875 of the pixel.
                    const glm::vec2 p(
                        static_cast<float>(x) + (static_cast<float>(sx) + 0.5f) / kSamples,
                        static_cast<float>(y) + (static_cast<float>(sy) + 0.5f) / kSamples);
                    hits += covered(p) ? 1 : 0;
                }
            }
            Blend(x, y, color, static_cast<float>(hits) / (kSamples * kSamples));
        }
    }
}

void Canvas::FillRect(glm::vec2 min, glm::vec2 max, engine::Color color) {
    Fill(min, max, color,
         [&](glm::vec2 p) { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; });
}

void Canvas::FillRoundedRect(glm::vec2 min, glm::vec2 max, float radius, engine::Color color) {
    Fill(min, max, color, [&](glm::vec2 p) { return InRoundedRect(p, min, max, radius); });
}

void Canvas::FillRoundedGradient(glm::vec2 min, glm::vec2 max, float radius, engine::Color bottom,
                                 engine::Color top) {
    // Row by row, each row its own colour.
    for (int y = std::max(0, static_cast<int>(min.y));
         y <= std::min(height() - 1, static_cast<int>(max.y)); ++y) {
        const float t = (static_cast<float>(y) - min.y) / std::max(max.y - min.y, 1.0f);
        const engine::Color c = engine::Color::Lerp(bottom, top, t);
        const glm::vec2 rowMin(min.x, static_cast<float>(y));
        const glm::vec2 rowMax(max.x, static_cast<float>(y) + 1.0f);
        // With the whole number y as upper edge, Fill scans just this pixel row. The corners are
        // still tested against the full rectangle, not the row.
        Fill(rowMin, glm::vec2(max.x, static_cast<float>(y)), c, [&](glm::vec2 p) {
            return p.y >= rowMin.y && p.y < rowMax.y && InRoundedRect(p, min, max, radius);
        });
    }
}

void Canvas::FillCircle(glm::vec2 centre, float radius, engine::Color color) {
    Fill(centre - radius, centre + radius, color,
         [&](glm::vec2 p) { return glm::length(p - centre) <= radius; });
}

void Canvas::FillRing(glm::vec2 centre, float inner, float outer, engine::Color color) {
    Fill(centre - outer, centre + outer, color, [&](glm::vec2 p) {
        const float d = glm::length(p - centre);
        return d <= outer && d >= inner;
    });
}

void Canvas::FillPolygon(const std::vector<glm::vec2>& points, engine::Color color) {
    if (points.size() < 3) {
        return;
    }
    glm::vec2 min = points[0];
    glm::vec2 max = points[0];
    for (const glm::vec2& p : points) {
        min = glm::min(min, p);
        max = glm::max(max, p);
    }
    Fill(min, max, color, [&](glm::vec2 p) {
        bool inside = false;
        for (size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
            const glm::vec2 a = points[i];
            const glm::vec2 b = points[j];
            // Counts the edges that a ray from p to the right crosses. The first test skips
            // horizontal edges, so the division by b.y - a.y never meets zero.
            if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) {
                inside = !inside;
            }
        }
        return inside;
    });
}

void Canvas::Line(glm::vec2 a, glm::vec2 b, float width, engine::Color color) {
    const float r = width * 0.5f;
    Fill(glm::min(a, b) - r, glm::max(a, b) + r, color,
         [&](glm::vec2 p) { return SegmentDistance(p, a, b) <= r; });
}

void Canvas::Path(const std::vector<glm::vec2>& points, float width, engine::Color color,
                  bool closed) {
    if (points.size() < 2) {
        return;
    }
    // Closing adds the segment from the last point to the first, reached through the modulo: 4
    // points give 4 segments closed and 3 open.
    const size_t segments = closed ? points.size() : points.size() - 1;
    for (size_t i = 0; i < segments; ++i) {
        Line(points[i], points[(i + 1) % points.size()], width, color);
    }
}

void Canvas::VerticalGradient(engine::Color bottom, engine::Color top) {
    for (int y = 0; y < height(); ++y) {
        // Runs from 0 in the bottom row to 1 in the top row; a picture one row high gets the
        // bottom colour.
        const float t = static_cast<float>(y) / static_cast<float>(std::max(height() - 1, 1));
        const engine::Color c = engine::Color::Lerp(bottom, top, t);
        for (int x = 0; x < width(); ++x) {
            image_.SetPixel(x, y, c);
        }
    }
}

std::shared_ptr<engine::Texture> Canvas::ToTexture(std::string name) const {
    auto texture = std::make_shared<engine::Texture>(image_, std::move(name));
    texture->wrapMode = engine::TextureWrapMode::Clamp;
    return texture;
}

}  // namespace menus
