/*
 * Paints the track's pictures in code from noise, sines and hard-edged bands instead of loading
 * image files. Each texture getter pairs a size and a name with a painter, a function from u and v
 * to a colour, and Paint wraps the two in a texture whose pixels are computed later.
 * Function-local statics keep the results, so repeated calls share one texture. Atlas and AtlasUV
 * must agree on the cell layout: both number the cells along a row first, then row by row from v =
 * 0.
 */
#include "app/TrackTextures.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <utility>

#include "engine/render/Color.h"
#include "engine/render/Image.h"
#include "engine/render/Noise.h"
#include "engine/render/Texture.h"

namespace app {
namespace {

using engine::Color;
using engine::Noise;
using Track = setup::TrackInfo::Track;

Color Scale(Color c, float k) {
    return {std::clamp(c.r * k, 0.0f, 1.0f), std::clamp(c.g * k, 0.0f, 1.0f),
            std::clamp(c.b * k, 0.0f, 1.0f), c.a};
}

// u, v in 0..1 over the picture (v = 0 at the bottom row).
using Painter = std::function<Color(float u, float v)>;

// Painted when a renderer first uploads it: a race without a window never paints.
std::shared_ptr<engine::Texture> Paint(int width, int height, const char* name, Painter paint) {
    // The closure owns its size and painter, because it runs after Paint has returned.
    return std::make_shared<engine::Texture>(
        width, height,
        [width, height, paint = std::move(paint)] {
            engine::Image image(width, height);
            for (int y = 0; y < height; ++y) {
                for (int x = 0; x < width; ++x) {
                    // Colours are sampled at pixel centres, so u and v stay strictly between 0 and
                    // 1. At a width of 256, pixel 3 gives u = 3.5 / 256, and a painter's int(u *
                    // 256) gets exactly 3 back.
                    image.SetPixel(
                        x, y,
                        paint((static_cast<float>(x) + 0.5f) / static_cast<float>(width),
                              (static_cast<float>(y) + 0.5f) / static_cast<float>(height)));
                }
            }
            return image;
        },
        name);
}

// Tiling fractal noise over a picture: `cells` lattice cells across.
float Tile(float u, float v, int cells, uint32_t seed, int octaves = 4) {
    // The cell count goes in twice, as the scale of the coordinates and as the repeat, so that u =
    // 1 meets u = 0. A caller that scales u or v first changes the number of cells crossed.
    return Noise::Fractal(u * static_cast<float>(cells), v * static_cast<float>(cells), seed,
                          octaves, cells);
}

// Both ends belong to the band. The result is a float so that several bands can be summed into one
// mask.
float Band(float x, float from, float to) {
    return x >= from && x <= to ? 1.0f : 0.0f;
}

Color AsphaltAt(float u, float v) {
    const float grain = Noise::Hash(static_cast<int>(u * 256.0f), static_cast<int>(v * 256.0f), 7);
    const float patches = Tile(u, v, 4, 11, 3);
    float k = 0.78f + 0.22f * patches + 0.16f * (grain - 0.5f);
    // Rubber laid down where the cars run: darker in two lanes either side of the middle.
    k *= 1.0f - 0.07f * std::exp(-std::pow((std::abs(u - 0.5f) - 0.16f) / 0.08f, 2.0f));
    Color c = Scale(Color::Rgb(92, 88, 82), k);
    // The edge lines, a little worn.
    const float line = Band(u, 0.035f, 0.058f) + Band(u, 0.942f, 0.965f);
    // The paint replaces the asphalt colour outright, so grain and rubber do not show through the
    // lines.
    if (line > 0.0f) {
        const float wear = 0.85f + 0.15f * Tile(u, v, 16, 13, 2);
        c = Scale(Color::Rgb(236, 236, 228), wear);
    }
    // Darker gravel strip between the line and the wall.
    if (u < 0.03f || u > 0.97f) {
        // The strip ends at 0.03 and the line starts at 0.035, so darkening it leaves the paint
        // alone.
        c = Scale(c, 0.8f);
    }
    return c;
}

// Clumps and the wider noise, weighted 80 to 20, choose between a dark and a light green; the
// per-pixel hash then varies the brightness around 1, which a hash of 0.5 leaves unchanged.
Color GrassAt(float u, float v) {
    const float blades =
        Noise::Hash(static_cast<int>(u * 256.0f), static_cast<int>(v * 256.0f), 21);
    const float clumps = Tile(u, v, 8, 23);
    const float wide = Tile(u, v, 2, 29, 2);
    Color c =
        Color::Lerp(Color::Rgb(58, 104, 40), Color::Rgb(104, 142, 58), clumps * 0.8f + wide * 0.2f);
    return Scale(c, 0.88f + 0.24f * blades);
}

Color RockAt(float u, float v) {
    // Layers of sandstone, bent by noise, with cracks.
    const float warp = Tile(u, v, 4, 31);
    // The factor works out to pi, so v * 18 makes nine full light and dark cycles over the height.
    // Being a whole number, nine lets the top edge meet the bottom. A warp of 1 shifts the layers
    // by one and a half cycles.
    const float strata = 0.5f + 0.5f * std::sin((v * 18.0f + warp * 3.0f) * 6.2831853f / 2.0f);
    const float grit = Noise::Hash(static_cast<int>(u * 256.0f), static_cast<int>(v * 256.0f), 33);
    const float blotch = Tile(u, v, 8, 37);
    Color c = Color::Lerp(Color::Rgb(150, 92, 62), Color::Rgb(196, 138, 96),
                          strata * 0.6f + blotch * 0.4f);
    const float crack = Tile(u, v, 8, 41, 2);
    // Keeping only values close to 0.5 picks out the contour where the noise crosses its middle,
    // which gives thin winding lines rather than blotches.
    if (std::abs(crack - 0.5f) < 0.02f) {
        c = Scale(c, 0.6f);
    }
    return Scale(c, 0.86f + 0.2f * grit);
}

Color SandAt(float u, float v) {
    const float warp = Tile(u, v, 4, 51);
    // Ten cycles across and four up make the ripples slant. Both counts are whole so that the
    // pattern continues over the picture's edges; a change should keep them whole.
    const float ripple = 0.5f + 0.5f * std::sin((u * 10.0f + v * 4.0f + warp * 2.0f) * 6.2831853f);
    const float grit = Noise::Hash(static_cast<int>(u * 256.0f), static_cast<int>(v * 256.0f), 53);
    const float blotch = Tile(u, v, 4, 57);
    Color c = Color::Lerp(Color::Rgb(190, 150, 98), Color::Rgb(218, 186, 134), blotch);
    return Scale(c, 0.9f + 0.08f * ripple + 0.08f * (grit - 0.5f));
}

// Monza: a concrete barrier with a steel rail along its top.
Color BarrierAt(float u, float v) {
    const float grain = Tile(u, v, 16, 61, 3);
    if (v > 0.86f) {
        // The brighter upper half over a darker lower half makes the flat rail look rounded. The
        // return keeps panel joints and painted blocks off it.
        const float shine = v > 0.93f ? 1.15f : 0.85f;
        return Scale(Color::Rgb(176, 182, 190), shine * (0.95f + 0.1f * grain));
    }
    // Panels 2 m long (half a repeat) with a dark joint.
    const float joint = std::fmod(u * 2.0f, 1.0f) < 0.02f ? 0.6f : 1.0f;
    Color c = Scale(Color::Rgb(188, 186, 178), (0.85f + 0.2f * grain) * joint);
    if (v > 0.74f && v < 0.8f) {
        // The blocks cover the joint as well. Red and white alternate each quarter of the repeat:
        // u = 0.1 gives 0.2 and red, u = 0.3 gives 0.6 and white.
        c = std::fmod(u * 2.0f, 1.0f) < 0.5f ? Color::Rgb(200, 36, 36) : Color::Rgb(236, 236, 236);
    }
    return c;
}

// Country: a dry-stone wall.
Color StoneWallAt(float u, float v) {
    // Twelve rows of six stones, odd rows shifted by half a stone. For u = 0.5, v = 0.1 the row is
    // 1, x is 3.5 and the column 3, with fx = 0.5 and fy = 0.2: inside a stone, clear of the
    // mortar.
    const int row = static_cast<int>(v * 12.0f);
    const float offset = static_cast<float>(row % 2) * 0.5f;
    const float x = u * 6.0f + offset;
    const int col = static_cast<int>(std::floor(x));
    const float fx = x - static_cast<float>(col);
    const float fy = v * 12.0f - static_cast<float>(row);
    const float shade = Noise::Hash(col, row, 71);
    // Mortar is drawn only on a stone's left and lower edges; the neighbours supply the other two,
    // so joints are not doubled.
    const bool mortar = fx < 0.06f || fy < 0.1f;
    Color c = Color::Lerp(Color::Rgb(120, 118, 108), Color::Rgb(170, 164, 150), shade);
    if (mortar) {
        c = Color::Rgb(70, 68, 62);
    }
    const float moss = Tile(u, v, 8, 73);
    if (moss > 0.62f) {
        // The blend starts from zero at the threshold, so moss has no hard edge: 0.62 gives none
        // and 0.82 gives half. It comes after the mortar and so grows over the joints too.
        c = Color::Lerp(c, Color::Rgb(80, 110, 56), (moss - 0.62f) * 2.5f);
    }
    return Scale(c, 0.9f + 0.2f * Tile(u, v, 32, 75, 2));
}

// The Desert: a fence of weathered planks.
Color PlankFenceAt(float u, float v) {
    const float x = u * 8.0f;
    const int plank = static_cast<int>(std::floor(x));
    const float fx = x - static_cast<float>(plank);
    const float grain = Tile(u * 0.25f, v * 4.0f, 16, 81, 3);
    // The hash takes only the plank's number, which gives each of the eight planks a single tone
    // over its full height.
    Color c = Scale(
        Color::Lerp(Color::Rgb(150, 112, 72), Color::Rgb(190, 150, 100), Noise::Hash(plank, 0, 83)),
        0.85f + 0.25f * grain);
    if (fx < 0.08f) {
        c = Color::Rgb(60, 44, 30);
    }
    return c;
}

// The Test Track: tyre walls painted in red and white blocks.
Color TyreWallAt(float u, float v) {
    const bool red = std::fmod(u * 2.0f, 1.0f) < 0.5f;
    Color c = red ? Color::Rgb(196, 40, 36) : Color::Rgb(230, 230, 226);
    const float ring = std::fmod(v * 10.0f, 1.0f);
    // Each of the ten rings spans half a sine wave, from 0.75 at its edges to 1.10 in the middle,
    // which makes the bands look round.
    c = Scale(c, 0.75f + 0.35f * std::sin(ring * 3.14159f));
    return c;
}

// The scenery atlas, cell by cell (u, v inside the cell).
Color AtlasCellAt(TrackTextures::Cell cell, float u, float v) {
    using C = TrackTextures::Cell;
    const float fine = Noise::Hash(static_cast<int>(u * 64.0f), static_cast<int>(v * 64.0f), 91);
    switch (cell) {
        case C::White:
            return Color::White();
        case C::Leaves: {
            const float n = Tile(u, v, 8, 93);
            // Leaves, rock, hedge, sand and plaster are shaded from white, so these cells carry
            // brightness but no hue.
            return Scale(Color::White(), 0.7f + 0.3f * n + 0.15f * (fine - 0.5f));
        }
        case C::Bark: {
            // Stretching the coordinates gives 32 noise cells across but only 4 up, so the streaks
            // run up the trunk.
            const float n = Tile(u * 4.0f, v * 0.5f, 8, 95);
            return Scale(Color::Rgb(110, 84, 60), 0.7f + 0.5f * n);
        }
        case C::Rock:
            return Scale(Color::White(), 0.72f + 0.3f * Tile(u, v, 4, 97) + 0.1f * (fine - 0.5f));
        case C::HouseWall: {
            // Plaster with a window in the middle of the cell.
            const bool window = u > 0.3f && u < 0.7f && v > 0.35f && v < 0.8f;
            if (window) {
                // The bars cross at the window's centre; 0.575 is halfway between 0.35 and 0.8, so
                // it must move with those limits.
                const bool frame = std::abs(u - 0.5f) < 0.02f || std::abs(v - 0.575f) < 0.02f;
                return frame ? Color::Rgb(240, 240, 236) : Color::Rgb(50, 64, 80);
            }
            return Scale(Color::White(), 0.9f + 0.1f * Tile(u, v, 8, 99, 2));
        }
        case C::Roof: {
            // Eight rows of tiles, each with a shadow over its lowest 15 percent.
            const float rowV = std::fmod(v * 8.0f, 1.0f);
            const float shade = rowV < 0.15f ? 0.65f : 1.0f;
            return Scale(Color::Rgb(170, 70, 50), shade * (0.85f + 0.2f * fine));
        }
        case C::Crowd: {
            // Rows of seats, people in bright shirts.
            const int px = static_cast<int>(u * 32.0f);
            const int py = static_cast<int>(v * 16.0f);
            const float pick = Noise::Hash(px, py, 101);
            const Color shirts[] = {Color::Rgb(220, 40, 40), Color::Rgb(240, 200, 40),
                                    Color::Rgb(40, 90, 200), Color::Rgb(240, 240, 240),
                                    Color::Rgb(30, 150, 70), Color::Rgb(250, 130, 30)};
            // The lowest 30 percent of every row is plain grey, whatever the seat's hash, and
            // separates the rows.
            if (std::fmod(v * 16.0f, 1.0f) < 0.3f) {
                return Color::Rgb(70, 74, 84);
            }
            // Picks below 0.2 are empty seats. The rest scale to 12 and up, and the remainder by 6
            // spreads them evenly over the shirts: 0.56 gives 33, remainder 3, the white one. The
            // 6 must match the length of the array.
            return pick < 0.2f ? Color::Rgb(90, 94, 104)
                               : shirts[static_cast<int>(pick * 60.0f) % 6];
        }
        case C::Banner: {
            // Eight columns by two rows of checks; an even sum of column and row is dark. At u =
            // 0.2, v = 0.6 that is 1 + 1, so dark.
            const bool check = (static_cast<int>(u * 8.0f) + static_cast<int>(v * 2.0f)) % 2 == 0;
            return check ? Color::Rgb(20, 20, 24) : Color::Rgb(245, 245, 245);
        }
        case C::Cone:
            return Band(v, 0.45f, 0.7f) > 0.0f ? Color::Rgb(245, 245, 245)
                                               : Color::Rgb(250, 110, 20);
        case C::Planks: {
            const float x = u * 4.0f;
            const float fx = x - std::floor(x);
            const float grain = Tile(u * 0.25f, v * 4.0f, 8, 103, 3);
            return fx < 0.06f ? Color::Rgb(70, 54, 40)
                              : Scale(Color::Rgb(150, 118, 80), 0.8f + 0.3f * grain);
        }
        case C::Hedge: {
            const float n = Tile(u, v, 8, 105);
            return Scale(Color::White(), 0.6f + 0.45f * n + 0.15f * (fine - 0.5f));
        }
        case C::Sand:
            return Scale(Color::White(), 0.85f + 0.15f * Tile(u, v, 4, 107));
        case C::Metal: {
            // Less than one noise cell across against 16 up draws the streaks out along u.
            const float brushed = Tile(u * 0.1f, v * 2.0f, 8, 109, 2);
            return Scale(Color::Rgb(200, 204, 210), 0.85f + 0.2f * brushed);
        }
        case C::Window:
            return Color::Lerp(Color::Rgb(40, 56, 72), Color::Rgb(120, 150, 180), v);
        case C::Stripes:
            return std::fmod(u * 4.0f, 1.0f) < 0.5f ? Color::Rgb(210, 30, 30)
                                                    : Color::Rgb(245, 245, 245);
        case C::Grass:
            return GrassAt(u, v);
    }
    // Atlas casts a bare number to Cell, so a number without an enumerator ends here and is
    // painted white.
    return Color::White();
}

}  // namespace

std::shared_ptr<engine::Texture> TrackTextures::Asphalt() {
    static const auto texture = Paint(256, 256, "Asphalt", AsphaltAt);
    return texture;
}

std::shared_ptr<engine::Texture> TrackTextures::Kerb() {
    // One repeat holds a red and a white block along v. The shading runs across u, from 0.8 at
    // both edges to full brightness in the middle.
    static const auto texture = Paint(32, 64, "Kerb", [](float u, float v) {
        const Color c = v < 0.5f ? Color::Rgb(206, 32, 30) : Color::Rgb(240, 240, 236);
        // Rounded edges read as a raised kerb.
        return Scale(c, 0.8f + 0.2f * std::sin(u * 3.14159f));
    });
    return texture;
}

// Each static sits in its own case, so a track's texture is created only once that track asks for
// it. Monza breaks out to the barrier, which also serves a value outside the enum.
std::shared_ptr<engine::Texture> TrackTextures::Wall(Track track) {
    switch (track) {
        case Track::Canyon: {
            static const auto rock = Paint(128, 128, "CanyonWall", RockAt);
            return rock;
        }
        case Track::Country: {
            static const auto stone = Paint(128, 128, "CountryWall", StoneWallAt);
            return stone;
        }
        case Track::Desert: {
            static const auto planks = Paint(128, 64, "DesertFence", PlankFenceAt);
            return planks;
        }
        case Track::Test: {
            static const auto tyres = Paint(64, 64, "TestWall", TyreWallAt);
            return tyres;
        }
        case Track::Monza:
            break;
    }
    static const auto barrier = Paint(128, 128, "MonzaWall", BarrierAt);
    return barrier;
}

// The comparison is exact and any other name, an empty one included, gets grass.
std::shared_ptr<engine::Texture> TrackTextures::Ground(const std::string& surface) {
    if (surface == "rock") {
        static const auto rock = Paint(256, 256, "Rock", RockAt);
        return rock;
    }
    if (surface == "sand") {
        static const auto sand = Paint(256, 256, "Sand", SandAt);
        return sand;
    }
    static const auto grass = Paint(256, 256, "Grass", GrassAt);
    return grass;
}

std::shared_ptr<engine::Texture> TrackTextures::Chequer() {
    static const auto texture = Paint(128, 16, "Chequer", [](float u, float v) {
        // Sixteen by two squares on 128 by 16 pixels makes each square 8 pixels on a side.
        const bool black = (static_cast<int>(u * 16.0f) + static_cast<int>(v * 2.0f)) % 2 == 0;
        return black ? Color::Rgb(24, 24, 26) : Color::Rgb(240, 240, 240);
    });
    return texture;
}

std::shared_ptr<engine::Texture> TrackTextures::Atlas() {
    static const auto texture = Paint(256, 256, "SceneryAtlas", [](float u, float v) {
        // The min keeps a coordinate of exactly 1 in the last cell instead of one beyond it. The
        // order of the Cell enumerators fixes where each cell is painted.
        const int cx = std::min(static_cast<int>(u * kAtlasCells), kAtlasCells - 1);
        const int cy = std::min(static_cast<int>(v * kAtlasCells), kAtlasCells - 1);
        const auto cell = static_cast<Cell>(cy * kAtlasCells + cx);
        return AtlasCellAt(cell, u * kAtlasCells - static_cast<float>(cx),
                           v * kAtlasCells - static_cast<float>(cy));
    });
    return texture;
}

glm::vec2 TrackTextures::AtlasUV(Cell cell, glm::vec2 uv) {
    const int index = static_cast<int>(cell);
    const float size = 1.0f / static_cast<float>(kAtlasCells);
    // Kept off the cell's border so that filtering does not bleed in the neighbours.
    constexpr float kInset = 0.06f;
    // Coordinates outside 0..1 stick to the cell's edge and do not repeat. The inset maps 0 to
    // 0.06, 0.5 to 0.5 and 1 to 0.94.
    const glm::vec2 inside = glm::clamp(uv, 0.0f, 1.0f) * (1.0f - 2.0f * kInset) + kInset;
    // The inverse of the numbering in Atlas: the remainder is the column and the whole-number
    // quotient the row, so the division must happen before the cast to float.
    return {(static_cast<float>(index % kAtlasCells) + inside.x) * size,
            (static_cast<float>(index / kAtlasCells) + inside.y) * size};
}

}  // namespace app
