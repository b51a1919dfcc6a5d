/*
 * Draws smooth-edged shapes into an RGBA image by means of signed distances. Each shape hands
 * Paint a bounding box and a function that tells how far a point lies from the outline in pixels,
 * negative inside. Paint turns that distance into coverage and blends the colour over what is
 * there, so the order of calls decides what lies on top. The result leaves as a Texture, made
 * either from the finished image or from a function that draws it.
 */
#include "engine/render/Canvas.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>
#include <vector>

#include "engine/render/Texture.h"

namespace engine {

namespace {

constexpr float kDegrees = 3.14159265358979f / 180.0f;

uint8_t CanvasByte(float v) {
    // Adding 0.5 before the cast rounds to the nearest byte: 0.5 gives 128, not 127.
    return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
}

float RoundedBoxDistance(glm::vec2 p, glm::vec2 center, glm::vec2 halfSize, float radius) {
    // halfSize must not be negative, since std::clamp needs an upper bound no lower than 0.
    radius = std::clamp(radius, 0.0f, std::min(halfSize.x, halfSize.y));
    // Measures from a box shrunk by the radius, which is subtracted again at the end and so rounds
    // the corners. With half size (10, 5), radius 2 and a point 12 to the right of the centre, q
    // is (4, -3) and the result 4 + 0 - 2 = 2 pixels outside.
    const glm::vec2 q = glm::abs(p - center) - halfSize + glm::vec2(radius);
    return glm::length(glm::max(q, glm::vec2(0.0f))) + std::min(std::max(q.x, q.y), 0.0f) - radius;
}

float SegmentDistance(glm::vec2 p, glm::vec2 a, glm::vec2 b) {
    const glm::vec2 ab = b - a;
    const float len2 = glm::dot(ab, ab);
    // The clamp keeps the nearest point between a and b. When both coincide, t is 0 and the result
    // is the distance to that one point.
    const float t = len2 > 0.0f ? std::clamp(glm::dot(p - a, ab) / len2, 0.0f, 1.0f) : 0.0f;
    return glm::length(p - (a + t * ab));
}

// Which side of the edge a -> b the point lies on, scaled to a distance (positive right).
float EdgeDistance(glm::vec2 p, glm::vec2 a, glm::vec2 b) {
    const glm::vec2 ab = b - a;
    const float len = glm::length(ab);
    // For a (0, 0), b (10, 0) and p (3, 2) this is 20 / -10 = -2: two pixels to the left.
    return len > 0.0f ? (ab.x * (p.y - a.y) - ab.y * (p.x - a.x)) / -len : 0.0f;
}

}  // namespace

Canvas::Canvas(int width, int height, Color fill) : image_(width, height, fill) {}

template <class Distance>
void Canvas::Paint(glm::vec2 lo, glm::vec2 hi, const Distance& distance, Color color) {
    const int width = image_.width();
    // Grows the box by a pixel for the soft edge, then cuts it to the image. A shape may therefore
    // lie partly or wholly outside; in the latter case the loops do not run.
    const int x0 = std::max(0, static_cast<int>(std::floor(lo.x - 1.0f)));
    const int y0 = std::max(0, static_cast<int>(std::floor(lo.y - 1.0f)));
    const int x1 = std::min(width, static_cast<int>(std::ceil(hi.x + 1.0f)));
    const int y1 = std::min(image_.height(), static_cast<int>(std::ceil(hi.y + 1.0f)));
    std::vector<uint8_t>& pixels = image_.pixels();
    const uint8_t solid[4] = {CanvasByte(color.r), CanvasByte(color.g), CanvasByte(color.b), 255};
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            // Samples the centre of the pixel, so pixel 0 stands for the position 0.5.
            const float d =
                distance(glm::vec2(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f));
            // Coverage falls from 1 to 0 over the one pixel around the outline: a distance of -0.5
            // is full, 0 is half, 0.25 is a quarter and 0.5 is nothing.
            const float a = color.a * std::clamp(0.5f - d, 0.0f, 1.0f);
            if (a <= 0.0f) {
                continue;
            }
            uint8_t* p = &pixels[(static_cast<size_t>(y) * width + x) * 4];
            if (a >= 1.0f) {
                std::copy(solid, solid + 4, p);
                continue;
            }
            // "Over" with straight alpha.
            const float below = p[3] / 255.0f;
            const float out = a + below * (1.0f - a);
            const float keep = below * (1.0f - a);
            const auto mix = [&](float src, uint8_t dst) {
                // out is at least a, which is above 0 here, so the division is defined.
                // Half-covering white over opaque black gives out 1 and keep 0.5, hence byte 128.
                // Over a fully transparent pixel keep is 0 and the colour stays pure, so no dark
                // fringe appears.
                return CanvasByte((src * a + dst / 255.0f * keep) / out);
            };
            p[0] = mix(color.r, p[0]);
            p[1] = mix(color.g, p[1]);
            p[2] = mix(color.b, p[2]);
            p[3] = CanvasByte(out);
        }
    }
}

void Canvas::FillRect(glm::vec2 center, glm::vec2 halfSize, float cornerRadius, Color color) {
    Paint(
        center - halfSize, center + halfSize,
        [&](glm::vec2 p) { return RoundedBoxDistance(p, center, halfSize, cornerRadius); }, color);
}

void Canvas::StrokeRect(glm::vec2 center, glm::vec2 halfSize, float cornerRadius, float width,
                        Color color) {
    const glm::vec2 reach = halfSize + glm::vec2(width);
    Paint(
        center - reach, center + reach,
        [&](glm::vec2 p) {
            // The absolute value turns the filled shape into a band centred on its outline: width
            // 4 reaches 2 pixels to either side.
            return std::abs(RoundedBoxDistance(p, center, halfSize, cornerRadius)) - 0.5f * width;
        },
        color);
}

void Canvas::FillCircle(glm::vec2 center, float radius, Color color) {
    Paint(
        center - glm::vec2(radius), center + glm::vec2(radius),
        [&](glm::vec2 p) { return glm::length(p - center) - radius; }, color);
}

void Canvas::StrokeArc(glm::vec2 center, float radius, float width, float fromDegrees,
                       float toDegrees, Color color) {
    const float from = fromDegrees * kDegrees;
    // The difference is taken before any wrapping, so 350 to 370 is a 20-degree arc across the
    // zero direction. Anything beyond a full turn is cut to one.
    const float sweep = std::clamp(toDegrees - fromDegrees, 0.0f, 360.0f) * kDegrees;
    const glm::vec2 reach(radius + width);
    Paint(
        center - reach, center + reach,
        [&](glm::vec2 p) {
            const glm::vec2 v = p - center;
            const float band = std::abs(glm::length(v) - radius) - 0.5f * width;
            if (band > 1.0f) {
                return band;  // off the ring: the angle cannot matter
            }
            // How far along the arc, from its start, counter-clockwise.
            float angle = std::atan2(v.y, v.x) - from;
            // Wraps into 0 up to a full turn, for negative values too: an arc from 350 degrees
            // sees a point at 10 degrees as -340, which becomes 20.
            angle -= 2.0f * 3.14159265358979f * std::floor(angle / (2.0f * 3.14159265358979f));
            if (angle <= sweep) {
                return band;
            }
            // Past an end: the distance to the nearer end's square cut.
            const glm::vec2 start(std::cos(from), std::sin(from));
            const glm::vec2 end(std::cos(from + sweep), std::sin(from + sweep));
            const float toStart = std::abs(glm::dot(v, glm::vec2(-start.y, start.x)));
            const float toEnd = std::abs(glm::dot(v, glm::vec2(-end.y, end.x)));
            return std::max(band, std::min(toStart, toEnd));
        },
        color);
}

void Canvas::Line(glm::vec2 a, glm::vec2 b, float width, Color color) {
    const glm::vec2 reach(0.5f * width);
    Paint(
        glm::min(a, b) - reach, glm::max(a, b) + reach,
        [&](glm::vec2 p) { return SegmentDistance(p, a, b) - 0.5f * width; }, color);
}

void Canvas::FillTriangle(glm::vec2 a, glm::vec2 b, glm::vec2 c, Color color) {
    // Counter-clockwise, so "inside" is left of every edge.
    if (EdgeDistance(c, a, b) > 0.0f) {
        // Exchanging two corners reverses the winding, so callers may pass either. The corners are
        // held by value, so the caller's stay as they are.
        std::swap(b, c);
    }
    Paint(
        glm::min(a, glm::min(b, c)), glm::max(a, glm::max(b, c)),
        [&](glm::vec2 p) {
            // Inside, all three are negative and the largest belongs to the nearest edge; one
            // positive value puts the point outside.
            return std::max({EdgeDistance(p, a, b), EdgeDistance(p, b, c), EdgeDistance(p, c, a)});
        },
        color);
}

void Canvas::FillPolygon(const std::vector<glm::vec2>& points, Color color) {
    if (points.size() < 3) {
        return;
    }
    glm::vec2 lo = points[0];
    glm::vec2 hi = points[0];
    for (const glm::vec2& p : points) {
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    Paint(
        lo, hi,
        [&](glm::vec2 p) {
            float nearest = SegmentDistance(p, points.back(), points[0]);
            bool inside = false;
            // j trails i and starts at the last point, so the closing edge is covered without
            // repeating the first point in the list.
            for (size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
                const glm::vec2 a = points[i];
                const glm::vec2 b = points[j];
                nearest = std::min(nearest, SegmentDistance(p, a, b));
                // Counts the edges crossed by a ray running right from p; an odd number means
                // inside. This works for concave outlines and either winding, while areas crossed
                // an even number of times stay empty. The first test also rejects horizontal
                // edges, so the division below it never has a zero divisor.
                if ((a.y > p.y) != (b.y > p.y) &&
                    p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) {
                    inside = !inside;
                }
            }
            return inside ? -nearest : nearest;
        },
        color);
}

void Canvas::FillVerticalGradient(Color bottom, Color top) {
    const int height = image_.height();
    for (int y = 0; y < height; ++y) {
        // Height 3 gives 0, 0.5 and 1, so both end colours are met exactly. A single row takes the
        // bottom colour.
        const float t = height > 1 ? static_cast<float>(y) / static_cast<float>(height - 1) : 0.0f;
        const Color c = Color::Lerp(bottom, top, t);
        for (int x = 0; x < image_.width(); ++x) {
            image_.SetPixel(x, y, c);
        }
    }
}

std::shared_ptr<Texture> Canvas::ToTexture(std::string name) const {
    auto texture = std::make_shared<Texture>(image_, std::move(name));
    // Clamping keeps filtering at one border from mixing in pixels of the opposite border.
    texture->wrapMode = TextureWrapMode::Clamp;
    return texture;
}

std::shared_ptr<Texture> Canvas::Painted(int width, int height, std::string name,
                                         std::function<void(Canvas&)> draw) {
    // The size and draw are captured by value, so the function does not depend on this call's
    // arguments and may run after it has returned. Every run starts from a new canvas.
    auto texture = std::make_shared<Texture>(
        width, height,
        [width, height, draw = std::move(draw)] {
            Canvas canvas(width, height);
            draw(canvas);
            // The explicit move is needed because a member of a local object is not moved from on
            // return by itself.
            return std::move(canvas.image_);
        },
        std::move(name));
    texture->wrapMode = TextureWrapMode::Clamp;
    return texture;
}

}  // namespace engine
