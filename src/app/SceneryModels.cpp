/*
 * Turns the name of a roadside object and a variant number into a mesh. SceneryModels::Build
 * compares the name with the known kinds and hands over to one builder function, which fills a
 * fresh MeshBuilder and returns it by value. The builders share no state, and their shapes come
 * from fixed sizes and seeds, so the same arguments ask for the same pieces. Shadow, distance and
 * variant lookups use the same exact names; a new kind needs a branch in Build and, where the
 * fallback does not suit it, in the lookups.
 */
#include "app/SceneryModels.h"

#include <cmath>

namespace app {
namespace {

using engine::Color;
using Cell = TrackTextures::Cell;
using Track = setup::TrackInfo::Track;

// Even variants are pines and odd ones broad-leaved, all on the same 2.6 m trunk. The foliage
// starts below the trunk's top, so no gap shows between them.
MeshBuilder Tree(int variant) {
    MeshBuilder b;
    const Color bark = Color::Rgb(255, 255, 255);
    b.Frustum({0, 0, 0}, 0.28f, 0.18f, 2.6f, 4, Cell::Bark, bark, false);
    if (variant % 2 == 0) {
        // A pine: two stacked cones.
        const Color needles = variant == 0 ? Color::Rgb(56, 96, 52) : Color::Rgb(48, 84, 56);
        // The cones overlap: the lower runs from 1.6 to 5.8 m, the upper from 4.0 to 7.6 m.
        // Raising the upper one past 5.8 would split the tree.
        b.Frustum({0, 1.6f, 0}, 2.6f, 0.0f, 4.2f, 7, Cell::Leaves, needles);
        b.Frustum({0, 4.0f, 0}, 1.8f, 0.0f, 3.6f, 7, Cell::Leaves, needles * 1.12f);
    } else {
        // A broad-leaved tree: one lump of foliage.
        const Color leaves = variant == 1 ? Color::Rgb(84, 130, 56) : Color::Rgb(100, 136, 50);
        // The variant goes into the seed as well as the colour, so 1 and 3 get seeds 12 and 14.
        b.Lump({0, 4.8f, 0}, {2.9f, 2.6f, 2.9f}, 4, 7, 0.2f, 11u + static_cast<uint32_t>(variant),
               Cell::Leaves, leaves);
    }
    return b;
}

// The lump's centre is lower than its vertical radius, so its underside is sunk below the origin
// instead of touching the ground at a point.
MeshBuilder Bush(int variant) {
    MeshBuilder b;
    b.Lump({0, 0.5f, 0}, {1.2f, 0.9f, 1.2f}, 3, 5, 0.22f, 23u + static_cast<uint32_t>(variant),
           Cell::Hedge, variant % 2 == 0 ? Color::Rgb(70, 110, 50) : Color::Rgb(92, 120, 46));
    return b;
}

// A grandstand 24 m long facing +Z: stepped seats full of people under a roof.
MeshBuilder Stand() {
    MeshBuilder b;
    const Color concrete = Color::Rgb(170, 170, 166);
    const int steps = 7;
    // Each step goes 0.9 m back and 0.7 m up: the first has its front at z 1.0 and its top at 0.5,
    // the seventh at z -4.4 and 4.7.
    for (int i = 0; i < steps; ++i) {
        const float z = 1.0f - static_cast<float>(i) * 0.9f;
        const float y = 0.5f + static_cast<float>(i) * 0.7f;
        // The box is centred at half its height so that it fills down to the ground, and its depth
        // equals the step's setback, so neighbours meet without a gap.
        b.Box({0, y * 0.5f, z - 0.45f}, {24.0f, y, 0.9f}, Cell::White, concrete);
        // The seated crowd on the step's riser.
        b.Quad({12.0f, y, z + 0.01f}, {12.0f, y + 0.7f, z + 0.01f}, {-12.0f, y + 0.7f, z + 0.01f},
               {-12.0f, y, z + 0.01f}, Cell::Crowd, Color::White());
    }
    // The back edge of the last step: 1.0 - 7 * 0.9 = -5.3, which is also the front face of the
    // rear wall. Changing the number of steps moves the wall and roof, but not their heights.
    const float back = 1.0f - static_cast<float>(steps) * 0.9f;
    b.Box({0, 4.6f, back - 0.2f}, {24.4f, 9.2f, 0.4f}, Cell::Metal, Color::Rgb(120, 130, 150));
    for (float x : {-11.5f, 0.0f, 11.5f}) {
        b.Box({x, 4.8f, 1.2f}, {0.3f, 9.6f, 0.3f}, Cell::Metal, Color::Rgb(200, 200, 206));
    }
    // The roof reaches from z -5.9 to 2.1, past the rear wall and the front posts. Its underside
    // is at 9.55 m, just under the posts' tops at 9.6, so they join.
    b.Box({0, 9.7f, back + 3.4f}, {25.0f, 0.3f, 8.0f}, Cell::Metal, Color::Rgb(36, 80, 150), true);
    return b;
}

// Shared by Rock and Cliff so that loose stones match the cliffs of the same track.
Color RockColor(Track track) {
    switch (track) {
        case Track::Canyon:
            return Color::Rgb(190, 128, 88);
        case Track::Desert:
            return Color::Rgb(176, 134, 92);
        default:
            return Color::Rgb(140, 138, 130);
    }
}

MeshBuilder Rock(int variant, Track track) {
    MeshBuilder b;
    const Color c = RockColor(track);
    // Higher variants are taller, with vertical radii of 0.8, 0.95 and 1.1 m, and the low centre
    // keeps part of each stone in the ground.
    b.Lump({0, 0.35f, 0}, {1.2f, 0.8f + 0.15f * static_cast<float>(variant), 1.0f}, 3, 5, 0.3f,
           31u + static_cast<uint32_t>(variant) * 7u, Cell::Rock, c);
    return b;
}

// A tall cliff: a column of sandstone narrowing upwards, ledges cut by its rings.
MeshBuilder Cliff(int variant, Track track) {
    MeshBuilder b;
    const Color c = RockColor(track);
    const float height = 22.0f + 4.0f * static_cast<float>(variant);
    // The foot starts 3 m below the origin, so sloping ground does not uncover it. The three parts
    // start at 0, 0.45 and 0.85 of the height; for variant 0 (22 m) that is -3.0, 6.9 and 15.7 m.
    // Each starts wider than the top of the one below and a little off its axis, which makes the
    // ledges.
    b.Frustum({0, -3.0f, 0}, 10.0f, 7.0f, height * 0.45f, 7, Cell::Rock, c);
    b.Frustum({0.6f, -3.0f + height * 0.45f, -0.4f}, 7.6f, 4.2f, height * 0.4f, 7, Cell::Rock,
              c * 1.06f);
    b.Frustum({-0.4f, -3.0f + height * 0.85f, 0.3f}, 4.6f, 2.2f, height * 0.2f, 6, Cell::Rock,
              c * 1.12f);
    return b;
}

// A post and two rails, 5 m along +Z, white-painted.
MeshBuilder Fence() {
    MeshBuilder b;
    const Color paint = Color::Rgb(236, 232, 222);
    // The piece has a post at its -Z end only. Pieces laid end to end take their far post from the
    // next one.
    b.Frustum({0, 0, -2.5f}, 0.1f, 0.1f, 1.2f, 4, Cell::Planks, paint, false);
    // Each rail is two quads 6 cm apart with opposite corner order, one facing each side of the
    // fence.
    for (float y : {0.95f, 0.5f}) {
        const float lo = y - 0.07f;
        const float hi = y + 0.07f;
        b.Quad({-0.03f, lo, -2.5f}, {-0.03f, hi, -2.5f}, {-0.03f, hi, 2.5f}, {-0.03f, lo, 2.5f},
               Cell::Planks, paint);
        b.Quad({0.03f, lo, 2.5f}, {0.03f, hi, 2.5f}, {0.03f, hi, -2.5f}, {0.03f, lo, -2.5f},
               Cell::Planks, paint);
    }
    return b;
}

MeshBuilder Hedge(int variant) {
    MeshBuilder b;
    const Color green = variant % 2 == 0 ? Color::Rgb(58, 96, 44) : Color::Rgb(66, 104, 48);
    // The length is 12.1 m, so hedges placed 12 m apart overlap slightly.
    b.Box({0, 0.8f, 0}, {1.3f, 1.6f, 12.1f}, Cell::Hedge, green);
    return b;
}

// A cottage with a pitched roof, its front to +Z.
MeshBuilder House(int variant) {
    MeshBuilder b;
    const Color walls[] = {Color::Rgb(240, 234, 220), Color::Rgb(236, 214, 176),
                           Color::Rgb(220, 224, 228)};
    // The remainder wraps large variants round the three colours; a negative variant would index
    // outside the array.
    const Color wall = walls[variant % 3];
    const float w = 8.0f;
    const float d = 6.0f;
    const float h = 4.2f;
    const float hw = w * 0.5f;
    const float hd = d * 0.5f;
    // Each wall face shows one window.
    b.Quad({-hw, 0, hd}, {-hw, h, hd}, {0, h, hd}, {0, 0, hd}, Cell::HouseWall, wall);
    b.Quad({0, 0, hd}, {0, h, hd}, {hw, h, hd}, {hw, 0, hd}, Cell::HouseWall, wall);
    // The back and the sides are one quad each, where the front is two. The corners keep the same
    // turning order seen from outside; reversing it would turn a wall's face inwards.
    b.Quad({hw, 0, -hd}, {hw, h, -hd}, {-hw, h, -hd}, {-hw, 0, -hd}, Cell::HouseWall, wall);
    b.Quad({-hw, 0, -hd}, {-hw, h, -hd}, {-hw, h, hd}, {-hw, 0, hd}, Cell::HouseWall, wall);
    b.Quad({hw, 0, hd}, {hw, h, hd}, {hw, h, -hd}, {hw, 0, -hd}, Cell::HouseWall, wall);
    // Gables and the roof.
    const float ridge = h + 2.6f;
    b.Triangle({-hw, h, -hd}, {-hw, ridge, 0}, {-hw, h, hd}, Cell::White, wall);
    b.Triangle({hw, h, hd}, {hw, ridge, 0}, {hw, h, -hd}, Cell::White, wall);
    // The roof passes the walls by half a metre and drops 0.3 m below their tops at its edge.
    // Above the front wall (z 3) it is still at about 4.31 m, clear of the wall's 4.2.
    const float eave = 0.5f;
    b.Quad({-hw - eave, h - 0.3f, hd + eave}, {-hw - eave, ridge, 0}, {hw + eave, ridge, 0},
           {hw + eave, h - 0.3f, hd + eave}, Cell::Roof, Color::White());
    b.Quad({hw + eave, h - 0.3f, -hd - eave}, {hw + eave, ridge, 0}, {-hw - eave, ridge, 0},
           {-hw - eave, h - 0.3f, -hd - eave}, Cell::Roof, Color::White());
    b.Box({2.2f, ridge + 0.2f, -0.8f}, {0.6f, 1.4f, 0.6f}, Cell::Roof, Color::Rgb(160, 150, 140));
    return b;
}

// A striped pole with a flag, marking a Desert gate's end.
MeshBuilder GatePost() {
    MeshBuilder b;
    b.Frustum({0, 0, 0}, 0.16f, 0.12f, 5.0f, 6, Cell::Stripes, Color::White());
    const Color flag = Color::Rgb(250, 120, 20);
    // The flag is flat, so it is drawn twice with opposite corner order to show from both sides.
    b.Quad({0, 4.0f, 0}, {0, 4.9f, 0}, {0, 4.9f, 1.4f}, {0, 4.0f, 1.4f}, Cell::White, flag);
    b.Quad({0, 4.0f, 1.4f}, {0, 4.9f, 1.4f}, {0, 4.9f, 0}, {0, 4.0f, 0}, Cell::White, flag);
    return b;
}

MeshBuilder Dune(int variant) {
    MeshBuilder b;
    // The centre is at ground level, so the lower half is buried and about 9 m stands out.
    b.Lump({0, 0, 0}, {30.0f, 9.0f, 18.0f}, 5, 10, 0.08f, 61u + static_cast<uint32_t>(variant),
           Cell::Sand, Color::Rgb(222, 186, 128));
    return b;
}

MeshBuilder Cone() {
    MeshBuilder b;
    const Color orange = Color::Rgb(250, 110, 20);
    b.Quad({-0.21f, 0.03f, -0.21f}, {-0.21f, 0.03f, 0.21f}, {0.21f, 0.03f, 0.21f},
           {0.21f, 0.03f, -0.21f}, Cell::Cone, orange);
    b.Frustum({0, 0.03f, 0}, 0.17f, 0.0f, 0.7f, 6, Cell::Cone, Color::White());
    return b;
}

// The start gantry over the road: two towers and a chequered beam, `width` metres apart.
MeshBuilder Gantry(float width) {
    MeshBuilder b;
    // The towers stand clear of the road: for a width of 12, x is 6.9 and their inner faces are at
    // 6.6, 0.6 m beyond each edge.
    const float x = width * 0.5f + 0.9f;
    const Color steel = Color::Rgb(190, 196, 204);
    for (float side : {-1.0f, 1.0f}) {
        b.Box({side * x, 3.6f, 0}, {0.6f, 7.2f, 0.6f}, Cell::Metal, steel);
    }
    // The length of 2x + 0.6 takes the beams to the towers' outer faces. The gap between the two
    // beams, 6.0 to 6.75 m, holds the banner.
    b.Box({0, 6.9f, 0}, {2.0f * x + 0.6f, 0.3f, 0.5f}, Cell::Metal, steel, true);
    b.Box({0, 5.9f, 0}, {2.0f * x + 0.6f, 0.2f, 0.4f}, Cell::Metal, steel, true);
    // The banner, both faces.
    const float top = 6.75f;
    const float bottom = 6.05f;
    b.Quad({-x, bottom, -0.3f}, {-x, top, -0.3f}, {x, top, -0.3f}, {x, bottom, -0.3f}, Cell::Banner,
           Color::White());
    b.Quad({x, bottom, 0.3f}, {x, top, 0.3f}, {-x, top, 0.3f}, {-x, bottom, 0.3f}, Cell::Banner,
           Color::White());
    // Start lights.
    for (int i = 0; i < 5; ++i) {
        const float lx = -1.6f + 0.8f * static_cast<float>(i);
        // The housing's top is at 5.8 m, the underside of the lower beam, so it hangs from it. The
        // red lamp sticks out on the -Z side only.
        b.Box({lx, 5.55f, -0.1f}, {0.5f, 0.5f, 0.3f}, Cell::White, Color::Rgb(30, 30, 34));
        b.Box({lx, 5.55f, -0.27f}, {0.3f, 0.3f, 0.05f}, Cell::White, Color::Rgb(250, 40, 30));
    }
    return b;
}

}  // namespace

// Trees, cliffs and dunes are left out despite their height, and an unknown kind gives false.
bool SceneryModels::CastsShadow(const std::string& kind) {
    return kind == "stand" || kind == "house" || kind == "gantry" || kind == "gatepost";
}

// Kinds not named here, unknown ones included, fall to the shortest distance.
float SceneryModels::DrawDistance(const std::string& kind) {
    if (kind == "cliff" || kind == "dune" || kind == "stand" || kind == "gantry") {
        return 1600.0f;
    }
    if (kind == "tree" || kind == "house") {
        return 330.0f;
    }
    return 150.0f;
}

// Keep these counts in step with the builders. A number beyond them still builds, but cliffs and
// rocks keep growing with it: cliff variant 3 would be 34 m high.
int SceneryModels::Variants(const std::string& kind) {
    if (kind == "tree") {
        return 4;
    }
    if (kind == "rock" || kind == "cliff" || kind == "house" || kind == "dune") {
        return 3;
    }
    if (kind == "bush" || kind == "hedge") {
        return 2;
    }
    return 1;
}

// Only rocks and cliffs use the track, and only the gantry uses the scale.
MeshBuilder SceneryModels::Build(const std::string& kind, int variant, Track track, float scale) {
    if (kind == "tree") {
        return Tree(variant);
    }
    if (kind == "bush") {
        return Bush(variant);
    }
    if (kind == "stand") {
        return Stand();
    }
    if (kind == "rock") {
        return Rock(variant, track);
    }
    if (kind == "cliff") {
        return Cliff(variant, track);
    }
    if (kind == "fence") {
        return Fence();
    }
    if (kind == "hedge") {
        return Hedge(variant);
    }
    if (kind == "house") {
        return House(variant);
    }
    if (kind == "gatepost") {
        return GatePost();
    }
    if (kind == "dune") {
        return Dune(variant);
    }
    if (kind == "cone") {
        return Cone();
    }
    if (kind == "gantry") {
        return Gantry(scale);
    }
    return {};
}

}  // namespace app
