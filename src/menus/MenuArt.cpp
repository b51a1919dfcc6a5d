/*
 * Paints the menus' pictures in code and hands them out as shared textures. Each painter builds a
 * key and a drawing function and passes both to Cached, which draws on the first request and
 * returns the stored texture afterwards. Painters with parameters put them into the key, since a
 * hit skips the drawing. Shapes are laid down in order, later ones covering earlier ones, so the
 * order of calls within a painter is part of its picture. Reset empties the one cache they share.
 */
#include "menus/MenuArt.h"

#include <cmath>
#include <functional>
#include <map>
#include <numbers>
#include <string>
#include <vector>

#include "engine/render/Canvas.h"
#include "engine/render/Texture.h"
#include "menus/MenuPainting.h"

namespace menus {

namespace {

using engine::Color;

// A local static is built on first use, so the cache exists even if a texture is requested while
// other globals are being set up.
std::map<std::string, std::shared_ptr<engine::Texture>>& Cache() {
    static std::map<std::string, std::shared_ptr<engine::Texture>> cache;
    return cache;
}

// The drawing function runs inside this call or not at all, which is why callers may capture their
// locals by reference. The key must name whatever changes the picture; two pictures under one key
// would both show the first.
std::shared_ptr<engine::Texture> Cached(const std::string& key,
                                        const std::function<engine::Canvas()>& draw) {
    auto& slot = Cache()[key];
    if (!slot) {
        slot = draw().ToTexture(key);
    }
    return slot;
}

// Channels are cut to whole steps of 1/255, not rounded: (1, 0.5, 0, 1) becomes "255,127,0,255".
// Colours that differ by less than a step can share a key.
std::string Key(Color c) {
    return std::to_string(static_cast<int>(c.r * 255)) + "," +
           std::to_string(static_cast<int>(c.g * 255)) + "," +
           std::to_string(static_cast<int>(c.b * 255)) + "," +
           std::to_string(static_cast<int>(c.a * 255));
}

Color Lighter(Color c, float by) {
    return {c.r + (1.0f - c.r) * by, c.g + (1.0f - c.g) * by, c.b + (1.0f - c.b) * by, c.a};
}

const Color kWhite = Color::White();
const Color kGold(1.0f, 0.78f, 0.18f);

}  // namespace

std::shared_ptr<engine::Texture> MenuArt::Panel(glm::ivec2 size, float radius, Color bottom,
                                                Color top) {
    const std::string key = "Panel" + std::to_string(size.x) + "x" + std::to_string(size.y) + "r" +
                            std::to_string(static_cast<int>(radius)) + Key(bottom) + Key(top);
    return Cached(key, [&] {
        engine::Canvas c(size.x, size.y);
        // Corners are pixel positions, so the far one is size - 1: a 100x40 panel ends at (99,
        // 39).
        const glm::vec2 max(static_cast<float>(size.x) - 1.0f, static_cast<float>(size.y) - 1.0f);
        MenuPainting::RoundedRect(c, {0, 0}, max, radius, Lighter(top, 0.35f).WithAlpha(top.a));
        // Inset by 2 on each side, the gradient leaves the lighter shape below visible as a rim.
        // The radius shrinks by the same 2 to keep the curves parallel, but not below 1.
        MenuPainting::RoundedGradient(c, {2, 2}, max - 2.0f, std::max(radius - 2.0f, 1.0f), bottom,
                                      top);
        return c;
    });
}

std::shared_ptr<engine::Texture> MenuArt::Backdrop(Color bottom, Color top, int seed) {
    const std::string key = "Backdrop" + Key(bottom) + Key(top) + std::to_string(seed);
    return Cached(key, [&] {
        engine::Canvas c(320, 180);
        c.FillVerticalGradient(bottom, top);
        // Speed streaks across the picture, placed by the seed.
        uint32_t state = 2654435761u * static_cast<uint32_t>(seed + 1);
        // Each step relies on unsigned wrap-around. Dropping the low 8 bits leaves 24, and
        // dividing by 2^24 gives a value from 0 up to but not including 1. The same seed repeats
        // the same sequence, and so the same streaks.
        const auto next = [&state] {
            state = state * 1664525u + 1013904223u;
            return static_cast<float>(state >> 8) / 16777216.0f;
        };
        // Each streak takes five values in a fixed order: y, x, length, width, alpha. One more or
        // one fewer would shift the streaks after it. Starts reach beyond the 320x180 picture so
        // that some streaks enter from its edges; a length of 100 moves 100 in x and 35 in y.
        for (int i = 0; i < 14; ++i) {
            const float y = next() * 200.0f - 10.0f;
            const float x = next() * 360.0f - 40.0f;
            const float len = 60.0f + next() * 140.0f;
            const float w = 1.0f + next() * 3.0f;
            c.Line({x, y}, {x + len, y + len * 0.35f}, w,
                   Color(1.0f, 1.0f, 1.0f, 0.05f + next() * 0.07f));
        }
        return c;
    });
}

Color MenuArt::SeasonColor(int seasonNum) {
    switch (seasonNum) {
        case 2:
            return {0.85f, 0.25f, 0.2f};
        case 3:
            return {0.85f, 0.55f, 0.15f};
        case 4:
            return {0.2f, 0.65f, 0.45f};
        case 5:
            return {0.55f, 0.3f, 0.8f};
        // Season 1 and numbers outside 2 to 5 share this blue.
        default:
            return {0.2f, 0.5f, 0.9f};
    }
}

// Both ends of the gradient are darkened from the season's accent with a little extra blue. Season
// 2's red 0.85 becomes 0.102 at the bottom and 0.3825 at the top. The season number is also the
// seed, so each season keeps its own streaks.
std::shared_ptr<engine::Texture> MenuArt::SeasonBackdrop(int seasonNum) {
    const Color accent = SeasonColor(seasonNum);
    const Color bottom(accent.r * 0.12f, accent.g * 0.12f, accent.b * 0.16f + 0.04f);
    const Color top(accent.r * 0.45f, accent.g * 0.45f, accent.b * 0.5f + 0.05f);
    return Backdrop(bottom, top, seasonNum);
}

std::shared_ptr<engine::Texture> MenuArt::Padlock() {
    return Cached("Padlock", [] {
        engine::Canvas c(64, 64);
        // The body drawn below starts at the ring's centre height, y 38, and hides half of it; the
        // two small rectangles lengthen the remaining arch into straight legs.
        MenuPainting::Ring(c, {32, 38}, 10, 16, Color(0.85f, 0.86f, 0.9f));
        MenuPainting::Rect(c, {16, 38}, {22, 44}, Color(0.85f, 0.86f, 0.9f));
        MenuPainting::Rect(c, {42, 38}, {48, 44}, Color(0.85f, 0.86f, 0.9f));
        MenuPainting::RoundedRect(c, {10, 4}, {54, 38}, 6, Color(1.0f, 0.72f, 0.1f));
        c.FillCircle({32, 24}, 5, Color(0.3f, 0.2f, 0.05f));
        MenuPainting::Rect(c, {30, 12}, {34, 22}, Color(0.3f, 0.2f, 0.05f));
        return c;
    });
}

std::shared_ptr<engine::Texture> MenuArt::NewSign() {
    return Cached("NewSign", [] {
        engine::Canvas c(96, 40);
        // The points at x 86 and x 10 lie 10 pixels inside the short sides and cut a notch into
        // each end of the ribbon.
        c.FillPolygon({{0, 4}, {96, 4}, {86, 20}, {96, 36}, {0, 36}, {10, 20}},
                      Color(0.9f, 0.12f, 0.15f));
        return c;
    });
}

std::shared_ptr<engine::Texture> MenuArt::Cup(int level) {
    // Level 3 and above is gold, 2 is silver, and the rest, 0 and negatives included, bronze. The
    // key holds the level itself, so 3 and 4 are two textures with the same look.
    const Color metal = level >= 3   ? kGold
                        : level == 2 ? Color(0.8f, 0.82f, 0.86f)
                                     : Color(0.8f, 0.5f, 0.25f);
    return Cached("Cup" + std::to_string(level), [&] {
        engine::Canvas c(64, 64);
        c.FillPolygon({{14, 60}, {50, 60}, {44, 30}, {20, 30}}, metal);
        MenuPainting::Ring(c, {14, 48}, 5, 9, metal);
        MenuPainting::Ring(c, {50, 48}, 5, 9, metal);
        MenuPainting::Rect(c, {29, 14}, {35, 32}, metal);
        MenuPainting::RoundedRect(c, {18, 4}, {46, 14}, 3, metal);
        c.FillPolygon({{20, 56}, {26, 56}, {24, 36}, {22, 36}}, Lighter(metal, 0.5f));
        return c;
    });
}

std::shared_ptr<engine::Texture> MenuArt::Coin() {
    return Cached("Coin", [] {
        engine::Canvas c(64, 64);
        c.FillCircle({32, 32}, 29, Color(0.8f, 0.55f, 0.05f));
        // Radius 24 over 29 leaves a darker rim 5 pixels wide.
        c.FillCircle({32, 32}, 24, kGold);
        MenuPainting::Ring(c, {32, 32}, 17, 20, Color(0.85f, 0.6f, 0.08f));
        MenuPainting::Rect(c, {28, 22}, {36, 42}, Color(0.85f, 0.6f, 0.08f));
        return c;
    });
}

std::shared_ptr<engine::Texture> MenuArt::Star() {
    return Cached("Star", [] {
        engine::Canvas c(64, 64);
        const glm::vec2 centre(32.0f, 31.0f);
        std::vector<glm::vec2> inner;
        std::vector<glm::vec2> outer;
        for (int i = 0; i < 5; ++i) {
            // Half a turn's half, 90 degrees, puts the first point on the vertical axis; the step
            // is 72 degrees, a fifth of a turn. Inner corners sit half a step after their outer
            // point.
            const float up = 1.5707964f;
            const float step = 1.2566371f;
            const float a = up + step * static_cast<float>(i);
            outer.push_back(centre + 29.0f * glm::vec2(std::cos(a), std::sin(a)));
            const float b = a + step * 0.5f;
            inner.push_back(centre + 12.0f * glm::vec2(std::cos(b), std::sin(b)));
        }
        // The pentagon in the middle and a point on each of its sides.
        c.FillPolygon(inner, kWhite);
        for (int i = 0; i < 5; ++i) {
            // Point i stands between the inner corner before it and the one after it. For i = 0
            // these are corner 4 at 54 degrees and corner 0 at 126, with the tip at 90; adding 4
            // modulo 5 steps back without going negative.
            c.FillTriangle(inner[static_cast<size_t>((i + 4) % 5)], outer[static_cast<size_t>(i)],
                           inner[static_cast<size_t>(i)], kWhite);
        }
        return c;
    });
}

std::shared_ptr<engine::Texture> MenuArt::Arrow() {
    return Cached("Arrow", [] {
        engine::Canvas c(64, 64);
        // The point at (24, 32) pulls the back edge inwards, which makes a swept arrowhead instead
        // of a plain triangle.
        c.FillPolygon({{16, 6}, {54, 32}, {16, 58}, {24, 32}}, kWhite);
        return c;
    });
}

std::shared_ptr<engine::Texture> MenuArt::BackArrow() {
    return Cached("BackArrow", [] {
        engine::Canvas c(64, 64);
        c.FillPolygon({{6, 32}, {30, 54}, {30, 40}, {58, 40}, {58, 24}, {30, 24}, {30, 10}},
                      kWhite);
        return c;
    });
}

std::shared_ptr<engine::Texture> MenuArt::Gear() {
    return Cached("Gear", [] {
        engine::Canvas c(64, 64);
        std::vector<glm::vec2> teeth;
        constexpr int kTeeth = 8;
        for (int i = 0; i < kTeeth * 4; ++i) {
            const float a = static_cast<float>(i) / (kTeeth * 4) * 2.0f * std::numbers::pi_v<float>;
            // Four points make one tooth: two at radius 28, then two at 21. With 8 teeth that is
            // 32 points, 11.25 degrees apart.
            const float r = (i % 4 < 2) ? 28.0f : 21.0f;
            teeth.push_back(glm::vec2(32.0f) + r * glm::vec2(std::cos(a), std::sin(a)));
        }
        c.FillPolygon(teeth, kWhite);
        // The hub is a dark disc painted over the wheel, not a hole in it.
        c.FillCircle({32, 32}, 9, Color(0.12f, 0.16f, 0.24f));
        return c;
    });
}

std::shared_ptr<engine::Texture> MenuArt::Garage() {
    return Cached("Garage", [] {
        engine::Canvas c(64, 64);
        // The outline runs up the outer edge of the roof and back along the inner one, giving a
        // band whose peak is 6 pixels thick.
        c.FillPolygon({{4, 34}, {32, 58}, {60, 34}, {54, 34}, {32, 52}, {10, 34}}, kWhite);
        MenuPainting::RoundedRect(c, {14, 12}, {50, 26}, 4, kWhite);
        c.FillPolygon({{20, 26}, {26, 34}, {40, 34}, {46, 26}}, kWhite);
        c.FillCircle({22, 12}, 5, kWhite);
        c.FillCircle({42, 12}, 5, kWhite);
        return c;
    });
}

std::shared_ptr<engine::Texture> MenuArt::Emblem() {
    return Cached("Emblem", [] {
        engine::Canvas c(128, 128);
        const glm::vec2 centre(64.0f);
        MenuPainting::Ring(c, centre, 46, 60, Color(0.95f, 0.95f, 0.95f));
        MenuPainting::Ring(c, centre, 40, 46, Color(1.0f, 0.55f, 0.1f));
        for (int i = 0; i < 5; ++i) {
            const float a = static_cast<float>(i) / 5.0f * 2.0f * std::numbers::pi_v<float>;
            // Spokes of length 42 reach 2 pixels into the orange ring, which starts at 40, so no
            // gap shows; the hub drawn last covers their meeting point.
            c.Line(centre, centre + 42.0f * glm::vec2(std::cos(a), std::sin(a)), 9,
                   Color(0.95f, 0.95f, 0.95f));
        }
        c.FillCircle(centre, 12, Color(1.0f, 0.55f, 0.1f));
        return c;
    });
}

std::shared_ptr<engine::Texture> MenuArt::Checkbox(bool ticked) {
    // Each state has its own key, so ticking a box swaps between two stored textures.
    return Cached(ticked ? "CheckOn" : "CheckOff", [ticked] {
        engine::Canvas c(64, 64);
        MenuPainting::RoundedRect(c, {4, 4}, {60, 60}, 10, kWhite);
        // The dark square is inset by 5 and leaves a white border of that width.
        MenuPainting::RoundedRect(c, {9, 9}, {55, 55}, 7, Color(0.12f, 0.15f, 0.22f));
        if (ticked) {
            MenuPainting::Path(c, {{16, 34}, {28, 20}, {50, 46}}, 8, Color(1.0f, 0.6f, 0.1f),
                               false);
        }
        return c;
    });
}

std::shared_ptr<engine::Texture> MenuArt::Flag() {
    return Cached("Flag", [] {
        engine::Canvas c(64, 64);
        MenuPainting::Rect(c, {6, 2}, {10, 62}, Color(0.8f, 0.8f, 0.85f));
        for (int row = 0; row < 4; ++row) {
            for (int col = 0; col < 5; ++col) {
                // Five by four squares of 10 start at the pole's right edge and end at y 62, level
                // with its top; the parity of row + col alternates the colours.
                const glm::vec2 at(10.0f + col * 10.0f, 22.0f + row * 10.0f);
                MenuPainting::Rect(c, at, at + 10.0f,
                                   (row + col) % 2 == 0 ? kWhite : Color(0.1f, 0.1f, 0.12f));
            }
        }
        return c;
    });
}

std::shared_ptr<engine::Texture> MenuArt::Dot() {
    return Cached("Dot", [] {
        engine::Canvas c(32, 32);
        c.FillCircle({16, 16}, 13, kWhite);
        return c;
    });
}

std::shared_ptr<engine::Texture> MenuArt::Bar() {
    return Cached("Bar", [] {
        engine::Canvas c(256, 32);
        MenuPainting::RoundedRect(c, {1, 4}, {254, 27}, 10, kWhite);
        return c;
    });
}

std::shared_ptr<engine::Texture> MenuArt::Frame() {
    return Cached("Frame", [] {
        engine::Canvas c(128, 128);
        // The closing argument joins the last corner to the first; only the outline is painted.
        MenuPainting::Path(c, {{8, 8}, {120, 8}, {120, 120}, {8, 120}}, 9, Color(1.0f, 0.75f, 0.2f),
                           true);
        return c;
    });
}

std::shared_ptr<engine::Texture> MenuArt::TiltPicture() {
    return Cached("Tilt", [] {
        engine::Canvas c(160, 120);
        c.FillPolygon({{30, 30}, {118, 10}, {130, 60}, {42, 80}}, kWhite);
        // A smaller copy of the quadrilateral leaves the white one visible as an edge around it.
        c.FillPolygon({{38, 34}, {114, 17}, {122, 56}, {46, 73}}, Color(0.15f, 0.3f, 0.5f));
        MenuPainting::Path(c, {{20, 100}, {80, 112}, {140, 100}}, 5, Color(1.0f, 0.6f, 0.1f),
                           false);
        c.FillPolygon({{140, 100}, {126, 108}, {128, 94}}, Color(1.0f, 0.6f, 0.1f));
        c.FillPolygon({{20, 100}, {34, 108}, {32, 94}}, Color(1.0f, 0.6f, 0.1f));
        return c;
    });
}

std::shared_ptr<engine::Texture> MenuArt::SwipePicture() {
    return Cached("Swipe", [] {
        engine::Canvas c(160, 120);
        MenuPainting::RoundedRect(c, {20, 40}, {140, 64}, 12, Color(1.0f, 1.0f, 1.0f, 0.35f));
        c.FillCircle({80, 52}, 16, kWhite);
        MenuPainting::Path(c, {{40, 90}, {120, 90}}, 5, Color(1.0f, 0.6f, 0.1f), false);
        // The heads' tips, at x 124 and 36, stand 4 pixels beyond the ends of the line, so its
        // blunt ends stay hidden under them.
        c.FillPolygon({{124, 90}, {110, 99}, {110, 81}}, Color(1.0f, 0.6f, 0.1f));
        c.FillPolygon({{36, 90}, {50, 99}, {50, 81}}, Color(1.0f, 0.6f, 0.1f));
        return c;
    });
}

// Textures still held elsewhere live on through their shared pointers; the next request draws a
// fresh one, so old and new copies can exist together.
void MenuArt::Reset() {
    Cache().clear();
}

}  // namespace menus
