/*
 * Draws a track's course as a small road map and wraps it in a material cached by track and
 * direction. Material calls courseSource and Draw only when the slot is empty, so a picture made
 * before courseSource was set stays a plain panel until Reset.
 */
#include "menus/StagePictures.h"

#include <algorithm>
#include <map>
#include <utility>

#include "engine/render/Canvas.h"
#include "engine/render/Material.h"
#include "engine/render/Texture.h"
#include "menus/MenuPainting.h"

namespace menus {

namespace {

using engine::Color;

constexpr float kMargin = 14.0f;
constexpr int kArrows = 5;
// Points closer than this (pixels) on the picture are merged.
constexpr float kMinStep = 2.0f;

std::map<std::pair<int, bool>, std::shared_ptr<engine::Material>>& Cache() {
    static std::map<std::pair<int, bool>, std::shared_ptr<engine::Material>> cache;
    return cache;
}

// A chevron at p pointing along dir.
void Arrow(engine::Canvas& canvas, glm::vec2 p, glm::vec2 dir, Color color) {
    // dir must not be zero, since normalizing divides by its length; Draw checks this before
    // calling.
    const glm::vec2 d = glm::normalize(dir);
    const glm::vec2 n(-d.y, d.x);
    const float s = 7.0f;
    // The tip lies 7 pixels ahead, the wings 4.2 back and 5.6 to either side, the notch 1.4 back.
    canvas.FillPolygon({p + d * s, p - d * s * 0.6f + n * s * 0.8f, p - d * s * 0.2f,
                        p - d * s * 0.6f - n * s * 0.8f},
                       color);
}

}  // namespace

engine::Image StagePictures::Draw(const std::vector<glm::vec2>& course) {
    engine::Canvas canvas(kWidth, kHeight);
    MenuPainting::RoundedGradient(canvas, {0, 0}, {kWidth - 1.0f, kHeight - 1.0f}, 14.0f,
                                  Color(0.10f, 0.22f, 0.16f, 0.95f),
                                  Color(0.16f, 0.34f, 0.22f, 0.95f));
    if (course.size() < 3) {
        return canvas.image();
    }
    glm::vec2 min = course[0];
    glm::vec2 max = course[0];
    for (const glm::vec2& p : course) {
        min = glm::min(min, p);
        max = glm::max(max, p);
    }
    // The floor of 1 prevents a division by zero when the course has no extent along an axis.
    const glm::vec2 size = glm::max(max - min, glm::vec2(1.0f));
    // The smaller ratio keeps the proportions. The margins leave 212 by 122 pixels, so a course of
    // 424 by 122 gets min(0.5, 1) = 0.5.
    const float scale =
        std::min((kWidth - 2.0f * kMargin) / size.x, (kHeight - 2.0f * kMargin) / size.y);
    // Maps the middle of the course's bounds to the picture's centre, (120, 75).
    const glm::vec2 offset = glm::vec2(kWidth, kHeight) * 0.5f - (min + size * 0.5f) * scale;
    std::vector<glm::vec2> points;
    for (const glm::vec2& p : course) {
        const glm::vec2 q = p * scale + offset;
        // The distance is measured from the last point kept, so a run of close points still
        // advances.
        if (points.empty() || glm::length(q - points.back()) >= kMinStep) {
            points.push_back(q);
        }
    }
    // Kerb, asphalt, then the centre dashes of a road seen from above.
    MenuPainting::Path(canvas, points, 9.0f, Color(0.92f, 0.92f, 0.90f, 1.0f), true);
    // Must follow the wider stroke: it covers the middle and leaves the edges as kerb.
    MenuPainting::Path(canvas, points, 6.0f, Color(0.22f, 0.23f, 0.25f, 1.0f), true);
    // The start line across the road at the first point.
    const glm::vec2 along = glm::normalize(points[1] - points[0]);
    const glm::vec2 across(-along.y, along.x);
    canvas.Line(points[0] - across * 6.0f, points[0] + across * 6.0f, 3.0f,
                Color(1.0f, 0.85f, 0.1f, 1.0f));
    // Arrows the way the stage is driven.
    for (int k = 1; k <= kArrows; ++k) {
        // Dividing by 6 keeps the arrows off the start line: 60 points give indices 10, 20, 30, 40
        // and 50.
        const size_t i = points.size() * static_cast<size_t>(k) / (kArrows + 1);
        const glm::vec2 dir = points[(i + 1) % points.size()] - points[i];
        if (glm::length(dir) > 0.0f) {
            Arrow(canvas, points[i], dir, Color(1.0f, 0.55f, 0.1f, 1.0f));
        }
    }
    return canvas.image();
}

std::shared_ptr<engine::Material> StagePictures::Material(setup::TrackInfo::Track track,
                                                          bool reversed) {
    // Looking up a new key inserts an empty slot, filled below through this reference.
    auto& slot = Cache()[{static_cast<int>(track), reversed}];
    if (!slot) {
        const std::vector<glm::vec2> course =
            courseSource ? courseSource(track, reversed) : std::vector<glm::vec2>{};
        auto texture = std::make_shared<engine::Texture>(
            Draw(course),
            "Stage" + std::to_string(static_cast<int>(track)) + (reversed ? "R" : "N"));
        texture->wrapMode = engine::TextureWrapMode::Clamp;
        slot = std::make_shared<engine::Material>("Unlit/Transparent", "StagePicture");
        slot->SetMainTexture(std::move(texture));
    }
    return slot;
}

void StagePictures::Reset() {
    // Materials still held elsewhere survive, as the cache only shares ownership.
    Cache().clear();
}

}  // namespace menus
