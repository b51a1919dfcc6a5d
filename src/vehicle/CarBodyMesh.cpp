/*
 * Generates a car's meshes from its catalogue data: body, cabin, wing, trim, wheels and ground
 * shadow. StyleOf picks a style, ProfileOf turns it into a height curve, and SectionAt cuts
 * cross-sections along that curve, which Body joins into a skin. Apart from the shadow, each
 * builder collects its faces in a Shape, whose Build makes the engine mesh. In the car's space x
 * runs across, y up and z along the car with the nose at positive z; the body box is centred on
 * the origin, and wheels are built round their own hub.
 */
#include "vehicle/CarBodyMesh.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/Mesh.h"
#include "vehicle/CarCatalogue.h"
#include "vehicle/CarSkins.h"

namespace vehicle {

namespace {

using Region = CarSkins::Region;
using Style = CarBodyMesh::Style;
using setup::CarModel;

constexpr float kTau = 6.2831853f;

// Triangles collected with their outward side given by a hint, so no face is wound inside out.
struct Shape {
    // The first two arrays run in parallel, uv[i] belonging to vertices[i]; Add keeps them in
    // step. The third holds three vertex numbers per triangle.
    std::vector<glm::vec3> vertices;
    std::vector<glm::vec2> uv;
    std::vector<uint32_t> indices;

    uint32_t Add(glm::vec3 p, glm::vec2 t) {
        vertices.push_back(p);
        uv.push_back(t);
        return static_cast<uint32_t>(vertices.size() - 1);
    }
    // The cross product gives the side the triangle faces; if it points against the hint, swapping
    // two corners turns it round. Corners (0,0,0), (1,0,0), (0,1,0) face +z, so with the hint
    // (0,0,-1) they are stored as a, c, b. Only the sign of the dot product counts, so the hint
    // needs no unit length, but it must not lie in the triangle's plane, or the given order stays.
    void Tri(uint32_t a, uint32_t b, uint32_t c, glm::vec3 outward) {
        const glm::vec3 n = glm::cross(vertices[b] - vertices[a], vertices[c] - vertices[a]);
        if (glm::dot(n, outward) < 0.0f) {
            std::swap(b, c);
        }
        indices.insert(indices.end(), {a, b, c});
    }
    // The corners must follow each other round the edge, as the quad is split along a to c. Each
    // half is checked against the hint by itself.
    void Quad(uint32_t a, uint32_t b, uint32_t c, uint32_t d, glm::vec3 outward) {
        Tri(a, b, c, outward);
        Tri(a, c, d, outward);
    }
    // A flat quad with its own corners mapped over a region of the skin.
    void Panel(glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d, Region region,
               glm::vec3 outward) {
        // The corners are new vertices even where panels meet, so neighbours share neither skin
        // coordinates nor normals and the edge stays sharp. From a to b the picture runs along v,
        // from a to d along u.
        const uint32_t ia = Add(a, CarSkins::UV(region, {0, 0}));
        const uint32_t ib = Add(b, CarSkins::UV(region, {0, 1}));
        const uint32_t ic = Add(c, CarSkins::UV(region, {1, 1}));
        const uint32_t id = Add(d, CarSkins::UV(region, {1, 0}));
        Quad(ia, ib, ic, id, outward);
    }
    // An axis-aligned box mapped on one region.
    void Block(glm::vec3 centre, glm::vec3 size, Region region) {
        const glm::vec3 h = size * 0.5f;
        // Takes signs, not distances: for a size of (0.04, 0.32, 0.16), p(-1, 1, 1) is the centre
        // plus (-0.02, 0.16, 0.08).
        auto p = [&](float x, float y, float z) { return centre + glm::vec3(x, y, z) * h; };
        // Six panels with corners of their own make 24 vertices and 12 triangles.
        Panel(p(-1, -1, 1), p(-1, 1, 1), p(1, 1, 1), p(1, -1, 1), region, {0, 0, 1});
        Panel(p(-1, -1, -1), p(-1, 1, -1), p(1, 1, -1), p(1, -1, -1), region, {0, 0, -1});
        Panel(p(-1, -1, -1), p(-1, 1, -1), p(-1, 1, 1), p(-1, -1, 1), region, {-1, 0, 0});
        Panel(p(1, -1, -1), p(1, 1, -1), p(1, 1, 1), p(1, -1, 1), region, {1, 0, 0});
        Panel(p(-1, 1, -1), p(-1, 1, 1), p(1, 1, 1), p(1, 1, -1), region, {0, 1, 0});
        Panel(p(-1, -1, -1), p(-1, -1, 1), p(1, -1, 1), p(1, -1, -1), region, {0, -1, 0});
    }
    std::shared_ptr<engine::Mesh> Build(const char* name, bool smooth) const {
        auto mesh = std::make_shared<engine::Mesh>(name);
        mesh->SetVertices(vertices);
        mesh->SetUVs(uv);
        mesh->SetTriangles(indices);
        if (smooth) {
            mesh->RecalculateNormals();
        } else {
            // One normal per face: every vertex here belongs to one face only.
            std::vector<glm::vec3> normals(vertices.size(), glm::vec3(0.0f));
            // The cross products are summed before being normalised, so bigger triangles weigh
            // more. Where faces do share vertices, as round the tread in Wheel, the sum blends
            // them and the surface looks round.
            for (size_t i = 0; i + 2 < indices.size(); i += 3) {
                const glm::vec3 n = glm::cross(vertices[indices[i + 1]] - vertices[indices[i]],
                                               vertices[indices[i + 2]] - vertices[indices[i]]);
                for (size_t k = 0; k < 3; ++k) {
                    normals[indices[i + k]] += n;
                }
            }
            for (glm::vec3& n : normals) {
                // A vertex with no face, or with faces of no area, has no direction to normalise;
                // it gets an upward normal instead of a division by zero.
                n = glm::length(n) > 1e-8f ? glm::normalize(n) : glm::vec3(0, 1, 0);
            }
            mesh->SetNormals(std::move(normals));
        }
        return mesh;
    }
};

// Height of the body's top along its length (0 at the tail, 1 at the nose), as a share of
// the body's height above its bottom.
struct Profile {
    // Length shares must rise from 0 at the first point to 1 at the last, because TopShare takes
    // the first point that is not before the wanted share.
    std::array<glm::vec2, 7> top;  // (length share, height share)
    float shoulder;                // rounding of the upper edges, share of the height
};

Profile ProfileOf(Style style) {
    switch (style) {
        case Style::Racer:
            return {{{{0.0f, 0.72f},
                      {0.05f, 0.95f},
                      {0.3f, 1.0f},
                      {0.62f, 1.0f},
                      {0.8f, 0.74f},
                      {0.95f, 0.46f},
                      {1.0f, 0.36f}}},
                    0.45f};
        case Style::Prototype:
            return {{{{0.0f, 0.8f},
                      {0.05f, 1.0f},
                      {0.25f, 0.92f},
                      {0.55f, 0.74f},
                      {0.8f, 0.6f},
                      {0.95f, 0.4f},
                      {1.0f, 0.3f}}},
                    0.5f};
        case Style::Muscle:
            return {{{{0.0f, 0.9f},
                      {0.03f, 1.0f},
                      {0.3f, 1.0f},
                      {0.6f, 1.0f},
                      {0.9f, 0.98f},
                      {0.98f, 0.86f},
                      {1.0f, 0.76f}}},
                    0.22f};
        case Style::Hatch:
            return {{{{0.0f, 0.95f},
                      {0.03f, 1.0f},
                      {0.3f, 1.0f},
                      {0.6f, 1.0f},
                      {0.85f, 0.9f},
                      {0.97f, 0.7f},
                      {1.0f, 0.6f}}},
                    0.35f};
        // Leaves the switch for the return below, which also serves a value outside the enum.
        case Style::GrandTourer:
            break;
    }
    return {{{{0.0f, 0.8f},
              {0.04f, 0.96f},
              {0.3f, 1.0f},
              {0.62f, 1.0f},
              {0.85f, 0.84f},
              {0.97f, 0.62f},
              {1.0f, 0.54f}}},
            0.38f};
}

// Finds the pair of profile points around f and eases between them. The easing is level at both
// ends, so the curve has no kink at a point. For a Racer at 0.71, halfway from 0.62 to 0.8, t and
// s are 0.5 and the height share is 0.87.
float TopShare(const Profile& profile, float f) {
    for (size_t i = 1; i < profile.top.size(); ++i) {
        if (f <= profile.top[i].x) {
            const glm::vec2 a = profile.top[i - 1];
            const glm::vec2 b = profile.top[i];
            // The lower bound keeps two points at the same length from dividing by zero.
            const float t = (f - a.x) / std::max(b.x - a.x, 1e-4f);
            const float s = t * t * (3.0f - 2.0f * t);
            return a.y + (b.y - a.y) * s;
        }
    }
    return profile.top.back().y;
}

// The body's cross-section at a length share: points from the left sill over the top to the
// right sill, with their share of the way round.
struct Section {
    // The order is fixed, as Cap and Body pick points by index: 0 is the left sill, 2 the left
    // side at full width and 3 the left end of the flat top.
    std::array<glm::vec3, 8> points;
    std::array<float, 8> u;
};

// Cuts the body at length share f, 0 being the tail and 1 the nose. The eight points mirror left
// to right, and their sizes follow from the profile's height there and from how near the cut is to
// an end.
Section SectionAt(const CarModelData& data, const Profile& profile, float f) {
    const glm::vec3 size = data.bodySize;
    const float z = -size.z * 0.5f + f * size.z;
    // Is 0 in the middle of the car and 1 at both ends, and stays small until close to them: at
    // 0.8 it is about 0.13, at 0.95 about 0.66. The width thus loses its 10 percent almost wholly
    // near nose and tail.
    const float ends = std::pow(2.0f * f - 1.0f, 4.0f);
    const float half = size.x * 0.5f * (1.0f - 0.1f * ends);
    // The floor rises by 4 percent of the height where ends passes 0.7, which among the stations
    // are 0, 0.03 and 1.
    const float bottom = -size.y * 0.5f + (ends > 0.7f ? 0.04f * size.y : 0.0f);
    // The top stays at least 0.05 above the floor, so a low profile cannot fold the section over
    // or make its height zero.
    const float top = std::max(-size.y * 0.5f + size.y * TopShare(profile, f), bottom + 0.05f);
    const float height = std::max(top - bottom, 0.05f);
    // The rounding is held below half of the half-width, so the left and right shoulders cannot
    // cross and some flat top remains.
    const float round = std::min(profile.shoulder * height, half * 0.45f);
    const float sill = half * 0.9f;
    Section s;
    s.points = {glm::vec3(-sill, bottom, z),
                glm::vec3(-half, bottom + height * 0.3f, z),
                glm::vec3(-half, top - round, z),
                glm::vec3(-half + round, top, z),
                glm::vec3(half - round, top, z),
                glm::vec3(half, top - round, z),
                glm::vec3(half, bottom + height * 0.3f, z),
                glm::vec3(sill, bottom, z)};
    float total = 0.0f;
    std::array<float, 8> along{};
    for (size_t i = 1; i < s.points.size(); ++i) {
        total += glm::length(s.points[i] - s.points[i - 1]);
        along[i] = total;
    }
    // Measured along the outline rather than by point number, so the livery is not stretched where
    // points lie far apart. The total cannot be zero, since the sides have height.
    for (size_t i = 0; i < s.points.size(); ++i) {
        s.u[i] = along[i] / total;
    }
    return s;
}

// Closer together towards the ends, where the shape changes fastest. The list must start at 0 and
// end at 1, because Body takes the first section as the tail and the last as the nose.
constexpr std::array<float, 12> kStations = {0.0f,  0.03f, 0.1f, 0.2f,  0.32f, 0.45f,
                                             0.58f, 0.7f,  0.8f, 0.88f, 0.95f, 1.0f};

// Closes one end of the body. It adds its own copies of the section's points, because here the
// skin is laid flat across width and height instead of round the outline.
void Cap(Shape& shape, const Section& s, float sign, Region region) {
    // A fan over the section, facing along the car.
    glm::vec3 centre(0.0f);
    for (const glm::vec3& p : s.points) {
        centre += p;
    }
    centre /= static_cast<float>(s.points.size());
    const glm::vec3 outward(0, 0, sign);
    const float lo = s.points[0].y;
    const float hi = s.points[3].y;
    const float halfWidth = std::abs(s.points[2].x);
    // Maps the left side to 0 and the right to 1, and the sill to 0 and the top to 1; the small
    // terms guard against a section without width or height.
    auto uvOf = [&](glm::vec3 p) {
        return CarSkins::UV(region, {(p.x + halfWidth) / (2.0f * halfWidth + 1e-4f),
                                     (p.y - lo) / std::max(hi - lo, 1e-4f)});
    };
    const uint32_t c = shape.Add(centre, uvOf(centre));
    std::array<uint32_t, 8> ring{};
    for (size_t i = 0; i < s.points.size(); ++i) {
        ring[i] = shape.Add(s.points[i], uvOf(s.points[i]));
    }
    for (size_t i = 0; i + 1 < ring.size(); ++i) {
        shape.Tri(c, ring[i], ring[i + 1], outward);
    }
    // The last triangle joins the right sill to the left one, closing the fan along the floor.
    shape.Tri(c, ring.back(), ring.front(), outward);
}

}  // namespace

CarBodyMesh::Style CarBodyMesh::StyleOf(const CarModelData& data) {
    switch (data.model) {
        case CarModel::R18:
        case CarModel::AudiR10_1:
        case CarModel::AudiR10_2:
            return Style::Prototype;
        case CarModel::FordFiesta:
            return Style::Hatch;
        case CarModel::FordMustangGT:
        case CarModel::ChevroletChevelleSS:
        case CarModel::PlymouthCuda:
            return Style::Muscle;
        case CarModel::Porsche911GT3:
        case CarModel::BMW328iE36:
        case CarModel::AstonMartinV12VantageGT3:
        case CarModel::DodgeViper:
        case CarModel::NissanSkyline:
            return Style::GrandTourer;
        // Models not named above are drawn as racers, so a newly added model gets a body without
        // an entry here.
        default:
            return Style::Racer;
    }
}

std::shared_ptr<engine::Mesh> CarBodyMesh::Body(const CarModelData& data) {
    const Profile profile = ProfileOf(StyleOf(data));
    Shape shape;
    std::vector<Section> sections;
    for (float f : kStations) {
        sections.push_back(SectionAt(data, profile, f));
    }
    // The painted skin, smooth round the shoulders.
    const auto ring = static_cast<uint32_t>(sections.front().points.size());
    // Lays out 12 rows of 8 vertices, so point i of station k has the number 8k + i. The
    // coordinates run round the section in u and from tail to nose in v.
    for (size_t k = 0; k < sections.size(); ++k) {
        for (size_t i = 0; i < ring; ++i) {
            shape.Add(sections[k].points[i],
                      CarSkins::UV(Region::Livery, {sections[k].u[i], kStations[k]}));
        }
    }
    for (uint32_t k = 0; k + 1 < sections.size(); ++k) {
        for (uint32_t i = 0; i + 1 < ring; ++i) {
            // a and b are the same outline point at this station and the next: for k = 1 and i = 2
            // they are 10 and 18. The inner loop makes seven strips and ends at the right sill, so
            // the underside stays open.
            const uint32_t a = k * ring + i;
            const uint32_t b = a + ring;
            const glm::vec3 mid = (shape.vertices[a] + shape.vertices[b + 1]) * 0.5f;
            const float middle = (sections[k].points[0].y + sections[k].points[3].y) * 0.5f;
            // The hint points from the section's middle height towards the face: up for the roof
            // strip, sideways for the flanks, down and out at the sills. Its z is zero because the
            // skin runs along the car.
            shape.Quad(a, a + 1, b + 1, b, glm::vec3(mid.x, mid.y - middle, 0.0f));
        }
    }
    const Section& nose = sections.back();
    const Section& tail = sections.front();
    Cap(shape, nose, 1.0f, Region::Livery);
    Cap(shape, tail, -1.0f, Region::Livery);

    // Head lights and the grille on the nose, tail lights on the tail.
    const float noseZ = nose.points[0].z + 0.012f;
    const float noseTop = nose.points[3].y;
    const float noseBottom = nose.points[0].y;
    // Point 2 is on the left, where x is negative, so the sign is turned to give a positive
    // half-width.
    const float noseHalf = nose.points[2].x * -1.0f;
    const float lightTop = noseTop - 0.02f;
    // The lamps take the upper half of the nose and the grille the rest. With the nose from -0.5
    // to 0, the lamps span -0.25 to -0.02 and the grille -0.46 to -0.27.
    const float lightBottom = noseBottom + (noseTop - noseBottom) * 0.5f;
    // The same numbers serve both sides, x0 being the inner edge. Mirroring reverses the corner
    // order, which the outward hint puts right, and the lamp picture is mirrored along with it.
    for (float side : {-1.0f, 1.0f}) {
        const float x0 = side * noseHalf * 0.42f;
        const float x1 = side * noseHalf * 0.84f;
        shape.Panel({x0, lightBottom, noseZ}, {x0, lightTop, noseZ}, {x1, lightTop, noseZ},
                    {x1, lightBottom, noseZ}, Region::HeadLight, {0, 0, 1});
    }
    const float grilleTop = lightBottom - 0.02f;
    const float grilleBottom = noseBottom + 0.04f;
    shape.Panel({-noseHalf * 0.55f, grilleBottom, noseZ}, {-noseHalf * 0.55f, grilleTop, noseZ},
                {noseHalf * 0.55f, grilleTop, noseZ}, {noseHalf * 0.55f, grilleBottom, noseZ},
                Region::Grille, {0, 0, 1});
    const float tailZ = tail.points[0].z - 0.012f;
    const float tailTop = tail.points[3].y - 0.03f;
    const float tailHalf = -tail.points[2].x;
    // Tail lamps take 40 percent of the height below tailTop but at most 0.14: a height of 0.3
    // gives 0.12, while 0.5 would give 0.2 and is cut to 0.14.
    const float tailLow = tailTop - std::min(0.14f, (tailTop - tail.points[0].y) * 0.4f);
    for (float side : {-1.0f, 1.0f}) {
        const float x0 = side * tailHalf * 0.5f;
        const float x1 = side * tailHalf * 0.92f;
        shape.Panel({x0, tailLow, tailZ}, {x0, tailTop, tailZ}, {x1, tailTop, tailZ},
                    {x1, tailLow, tailZ}, Region::TailLight, {0, 0, -1});
    }
    return shape.Build("Body", true);
}

// Builds the cabin as a tapered box without a floor: a roof narrower and shorter than the base,
// with sloping glass on four sides. From tail to nose, z0 is the rear foot, z1 and z2 the ends of
// the roof and z3 the front foot.
std::shared_ptr<engine::Mesh> CarBodyMesh::Cabin(const CarModelData& data) {
    const Style style = StyleOf(data);
    const glm::vec3 size = data.bodySize;
    const float length = size.z * data.cabinShare;
    const float centre = -data.cabinSetBack;
    const bool canopy = style == Style::Prototype;
    const float baseHalf = size.x * (canopy ? 0.26f : 0.4f);
    const float roofHalf = size.x * (canopy ? 0.17f : 0.31f);
    // The foot sits 0.03 below the body's highest level, so that no gap shows between glass and
    // roofline.
    const float base = size.y * 0.5f - 0.03f;
    const float roof = size.y * 0.5f + data.cabinHeight;
    // The rakes are the shares of the cabin's length taken by the sloping screens. Together they
    // reach at most 0.76, which keeps z1 behind z2 and leaves a roof. A Hatch of length 2 centred
    // on 0 has z0 = -1, z1 = -0.84, z2 = 0.32 and z3 = 1.
    const float rearRake = style == Style::Hatch ? 0.08f : (style == Style::Muscle ? 0.3f : 0.34f);
    const float frontRake = style == Style::Racer || canopy ? 0.42f : 0.34f;
    const float z0 = centre - length * 0.5f;
    const float z1 = z0 + length * rearRake;
    const float z3 = centre + length * 0.5f;
    const float z2 = z3 - length * frontRake;
    Shape shape;
    // Roof in the livery's colours, screens and side windows glass.
    const float vRoof0 = (z1 + size.z * 0.5f) / size.z;
    const float vRoof1 = (z2 + size.z * 0.5f) / size.z;
    const uint32_t r0 =
        shape.Add({-roofHalf, roof, z1}, CarSkins::UV(Region::Livery, {0.4f, vRoof0}));
    const uint32_t r1 =
        shape.Add({-roofHalf, roof, z2}, CarSkins::UV(Region::Livery, {0.4f, vRoof1}));
    const uint32_t r2 =
        shape.Add({roofHalf, roof, z2}, CarSkins::UV(Region::Livery, {0.6f, vRoof1}));
    const uint32_t r3 =
        shape.Add({roofHalf, roof, z1}, CarSkins::UV(Region::Livery, {0.6f, vRoof0}));
    shape.Quad(r0, r1, r2, r3, {0, 1, 0});
    shape.Panel({-baseHalf, base, z3}, {-roofHalf, roof, z2}, {roofHalf, roof, z2},
                {baseHalf, base, z3}, Region::Glass, {0, 1, 1});
    shape.Panel({baseHalf, base, z0}, {roofHalf, roof, z1}, {-roofHalf, roof, z1},
                {-baseHalf, base, z0}, Region::Glass, {0, 1, -1});
    for (float side : {-1.0f, 1.0f}) {
        // The windows lean inwards towards the roof, hence the slight upward part of the hint.
        const glm::vec3 out(side, 0.3f, 0);
        shape.Panel({side * baseHalf, base, z0}, {side * roofHalf, roof, z1},
                    {side * roofHalf, roof, z2}, {side * baseHalf, base, z3}, Region::Glass, out);
    }
    return shape.Build("BodyCabin", false);
}

// Builds the rear wing from a four-sided blade, two end plates and two struts, placed near the
// tail and 0.3 above the body's top.
std::shared_ptr<engine::Mesh> CarBodyMesh::Wing(const CarModelData& data) {
    const glm::vec3 size = data.bodySize;
    Shape shape;
    const float z = -size.z * 0.45f;
    const float y = size.y * 0.5f + 0.3f;
    const float span = size.x * 0.9f;
    // The blade, tilted a little nose down, in carbon.
    const float chord = 0.36f;
    const float lift = 0.05f;
    const glm::vec3 lead(0, y + lift, z + chord * 0.5f);
    // The rear edge is 0.07 higher than the front one, which gives the tilt.
    const glm::vec3 trail(0, y + lift + 0.07f, z - chord * 0.5f);
    const glm::vec3 half(span * 0.5f, 0, 0);
    // Added on one face and taken off on the other, so the blade is 0.07 thick in all.
    const glm::vec3 thick(0, 0.035f, 0);
    // The blade has no end faces, as the end plates cover them: it lies between y + 0.015 and y +
    // 0.155, and the plates reach from y - 0.06 to y + 0.2 and further in z.
    shape.Panel(lead - half + thick, trail - half + thick, trail + half + thick,
                lead + half + thick, Region::Carbon, {0, 1, 0});
    shape.Panel(lead - half - thick, trail - half - thick, trail + half - thick,
                lead + half - thick, Region::Carbon, {0, -1, 0});
    shape.Panel(trail - half - thick, trail - half + thick, trail + half + thick,
                trail + half - thick, Region::Carbon, {0, 0, -1});
    shape.Panel(lead - half - thick, lead - half + thick, lead + half + thick, lead + half - thick,
                Region::Carbon, {0, 0, 1});
    // End plates and struts.
    for (float side : {-1.0f, 1.0f}) {
        const float x = side * span * 0.5f;
        const glm::vec3 out(side, 0, 0);
        shape.Panel({x, y - 0.06f, z - chord * 0.6f}, {x, y + 0.2f, z - chord * 0.6f},
                    {x, y + 0.2f, z + chord * 0.6f}, {x, y - 0.06f, z + chord * 0.6f},
                    Region::Carbon, out);
        // The plate is a sheet without thickness, so it is added again facing inwards; one side
        // alone would vanish when seen from the other.
        shape.Panel({x, y - 0.06f, z + chord * 0.6f}, {x, y + 0.2f, z + chord * 0.6f},
                    {x, y + 0.2f, z - chord * 0.6f}, {x, y - 0.06f, z - chord * 0.6f},
                    Region::Carbon, -out);
        shape.Block({side * span * 0.28f, y - 0.15f, z}, {0.04f, 0.32f, 0.16f}, Region::Carbon);
    }
    return shape.Build("Wing", false);
}

std::shared_ptr<engine::Mesh> CarBodyMesh::Trim(const CarModelData& data) {
    const glm::vec3 size = data.bodySize;
    Shape shape;
    const float bottom = -size.y * 0.5f;
    // Front splitter and rear diffuser in dark carbon, side skirts between the wheels.
    shape.Block({0, bottom + 0.04f, size.z * 0.5f - 0.12f}, {size.x * 0.98f, 0.06f, 0.32f},
                Region::Carbon);
    shape.Block({0, bottom + 0.07f, -size.z * 0.5f + 0.1f}, {size.x * 0.8f, 0.12f, 0.24f},
                Region::Grille);
    for (float side : {-1.0f, 1.0f}) {
        shape.Block({side * size.x * 0.46f, bottom + 0.05f, 0.0f}, {0.06f, 0.1f, size.z * 0.36f},
                    Region::Carbon);
    }
    return shape.Build("Trim", false);
}

// Builds a wheel with its axle along x and its hub at the origin. The left and right wheels differ
// in the sign of outer, which mirrors x so that the spoked face looks away from the car.
std::shared_ptr<engine::Mesh> CarBodyMesh::Wheel(float radius, float width, bool outerRight) {
    constexpr int kSegments = 16;
    Shape shape;
    const float outer = outerRight ? 1.0f : -1.0f;
    const float halfWidth = width * 0.5f;
    const float shoulder = radius - 0.03f;
    const float rimRadius = radius * 0.66f;
    auto at = [](float x, float r, float angle) {
        return glm::vec3(x, std::sin(angle) * r, std::cos(angle) * r);
    };
    // Tread and shoulders: rings across the tyre from its inner to its outer wall.
    const std::array<glm::vec2, 4> rings = {
        glm::vec2(-halfWidth, shoulder), glm::vec2(-halfWidth + 0.03f, radius),
        glm::vec2(halfWidth - 0.03f, radius), glm::vec2(halfWidth, shoulder)};
    const uint32_t first = static_cast<uint32_t>(shape.vertices.size());
    for (size_t k = 0; k < rings.size(); ++k) {
        // One vertex more than there are segments: the last lies on the first but carries u = 1
        // instead of 0. Sharing one vertex would squeeze the whole picture backwards into the last
        // segment.
        for (int i = 0; i <= kSegments; ++i) {
            const float a = kTau * static_cast<float>(i) / kSegments;
            shape.Add(at(rings[k].x * outer, rings[k].y, a),
                      CarSkins::UV(Region::Tyre, {static_cast<float>(i) / kSegments,
                                                  static_cast<float>(k) / 3.0f}));
        }
    }
    const auto row = static_cast<uint32_t>(kSegments + 1);
    for (uint32_t k = 0; k + 1 < rings.size(); ++k) {
        for (uint32_t i = 0; i < static_cast<uint32_t>(kSegments); ++i) {
            const uint32_t a = first + k * row + i;
            // Points straight away from the axle, which holds for the tread and the sloping
            // shoulders alike.
            const glm::vec3 out = glm::vec3(0, shape.vertices[a].y, shape.vertices[a].z);
            shape.Quad(a, a + 1, a + 1 + row, a + row, out);
        }
    }
    // Side walls from the shoulder down to the rim, then the rim itself, spoked, on the outer
    // face; a plain dark disc on the inner one.
    for (float side : {-1.0f, 1.0f}) {
        // Side 1 is the outer face: x is positive there on a right wheel and negative on a left
        // one.
        const float x = side * halfWidth * outer;
        const glm::vec3 out(x, 0, 0);
        const bool rimSide = side > 0.0f;
        // Sets the rim 0.03 in towards the wheel's middle on either wheel; the inner disc stays
        // flush.
        const float recess = rimSide ? -0.03f * outer : 0.0f;
        const uint32_t wall = static_cast<uint32_t>(shape.vertices.size());
        for (int i = 0; i <= kSegments; ++i) {
            const float a = kTau * static_cast<float>(i) / kSegments;
            const glm::vec2 t(static_cast<float>(i) / kSegments, 0.0f);
            // Vertices go in pairs, the shoulder at even offsets and the rim at odd ones, so step
            // i starts at wall + 2i and its quad uses a, a + 2, a + 3, a + 1.
            shape.Add(at(x, shoulder, a), CarSkins::UV(Region::Tyre, t));
            shape.Add(at(x + recess, rimRadius, a),
                      CarSkins::UV(Region::Tyre, t + glm::vec2(0, 1)));
        }
        for (uint32_t i = 0; i < static_cast<uint32_t>(kSegments); ++i) {
            const uint32_t a = wall + 2 * i;
            shape.Quad(a, a + 2, a + 3, a + 1, out);
        }
        // The rim (or hub cover): the face picture laid flat over the disc, so its spokes turn
        // with the wheel.
        const Region face = rimSide ? Region::Rim : Region::Tyre;
        auto faceUV = [&](glm::vec3 p) {
            // The factor 0.8 keeps the disc inside the region: at the rim's edge the offset is 0.5
            // * 0.8 = 0.4, so the coordinates stay between 0.1 and 0.9.
            return CarSkins::UV(face, {0.5f + p.z / (2.0f * rimRadius) * 0.8f,
                                       0.5f + p.y / (2.0f * rimRadius) * 0.8f});
        };
        const glm::vec3 hub(x + recess, 0, 0);
        const uint32_t centre = shape.Add(hub, faceUV(hub));
        const uint32_t edge = static_cast<uint32_t>(shape.vertices.size());
        for (int i = 0; i <= kSegments; ++i) {
            const float a = kTau * static_cast<float>(i) / kSegments;
            const glm::vec3 p = at(x + recess, rimRadius, a);
            // The edge is added again instead of reusing the wall's points, because the face
            // picture needs other coordinates there.
            shape.Add(p, faceUV(p));
        }
        for (uint32_t i = 0; i < static_cast<uint32_t>(kSegments); ++i) {
            shape.Tri(centre, edge + i, edge + i + 1, out);
        }
    }
    return shape.Build(outerRight ? "TyreRight" : "TyreLeft", false);
}

// Makes a flat quad lying drop below the origin, 24 percent wider and 12 percent longer than the
// body so that it shows round the car. It uses plain 0 to 1 coordinates, so it needs a picture of
// its own rather than a region of the skin.
std::shared_ptr<engine::Mesh> CarBodyMesh::ContactShadow(const CarModelData& data, float drop) {
    const glm::vec3 size = data.bodySize;
    const float hx = size.x * 0.62f;
    const float hz = size.z * 0.56f;
    auto mesh = std::make_shared<engine::Mesh>("BodyShadow");
    mesh->SetVertices({{-hx, -drop, -hz}, {-hx, -drop, hz}, {hx, -drop, hz}, {hx, -drop, -hz}});
    mesh->SetUVs({{0, 0}, {0, 1}, {1, 1}, {1, 0}});
    mesh->SetNormals({{0, 1, 0}, {0, 1, 0}, {0, 1, 0}, {0, 1, 0}});
    // Written without Shape, so nothing corrects the winding: this order faces up and must change
    // along with the corners.
    mesh->SetTriangles({0, 1, 2, 0, 2, 3});
    return mesh;
}

}  // namespace vehicle
