/*
 * Draws the course once and then moves a dot for each car over it. Update calls Build every frame
 * until it succeeds; Build sets the centre and scale that MapPoint works with, then makes the
 * bands and the dots. Entry i of dots_ and of cars_ both belong to the race's car i, so the two
 * lists must grow together.
 */
#include "hud/Minimap.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/render/Color.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "hud/HudIcons.h"
#include "hud/UIControl.h"
#include "race/DesertTrackController.h"
#include "race/GameController.h"
#include "race/TrackCheckpoint.h"
#include "race/TrackController.h"
#include "vehicle/Car.h"

namespace hud {

namespace {

using engine::Color;

constexpr Color kCourse{0.95f, 0.95f, 0.92f, 0.95f};
constexpr Color kCourseEdge{0.05f, 0.06f, 0.08f, 0.7f};
constexpr Color kPlayer{1.0f, 0.78f, 0.1f};
constexpr Color kOpponent{0.9f, 0.2f, 0.2f};

std::shared_ptr<engine::Material> Flat(const std::string& name, Color color) {
    auto material = std::make_shared<engine::Material>("Sprite", name);
    material->SetColor(color);
    return material;
}

// The z given here only orders the parts in depth, from the dark edge at 0.3 at the back to the
// player's dot at 0.1 in front.
engine::GameObject* Part(const std::string& name, engine::Transform& parent, int layer, float z,
                         std::shared_ptr<engine::Mesh> mesh, Color color) {
    engine::GameObject* go = engine::GameObject::Create(name, &parent);
    go->SetLayer(layer);
    go->transform().SetLocalPosition({0.0f, 0.0f, z});
    go->AddComponent<engine::MeshRenderer>(std::move(mesh), Flat(name, color));
    return go;
}

}  // namespace

std::shared_ptr<engine::Mesh> Minimap::BandMesh(const std::vector<glm::vec2>& points, float width) {
    std::vector<glm::vec3> vertices;
    std::vector<uint32_t> triangles;
    const size_t n = points.size();
    // Neighbours wrap round the ends of the list. Adding n before taking 1 away keeps the unsigned
    // index from going below zero at i = 0.
    for (size_t i = 0; i < n; ++i) {
        // The mitre at a point: the average of its two segments' normals.
        const glm::vec2 prev = points[(i + n - 1) % n];
        const glm::vec2 next = points[(i + 1) % n];
        glm::vec2 along = next - prev;
        // Equal neighbours give no direction, and normalizing a zero vector would spoil the
        // vertices. This happens at the ends of a there-and-back course: in A B C B, point A has B
        // on both sides.
        if (glm::length(along) < 1e-6f) {
            along = glm::vec2(1.0f, 0.0f);
        }
        along = glm::normalize(along);
        const glm::vec2 side(-along.y, along.x);
        vertices.emplace_back(points[i] + side * (0.5f * width), 0.0f);
        vertices.emplace_back(points[i] - side * (0.5f * width), 0.0f);
    }
    for (size_t i = 0; i < n; ++i) {
        const auto a = static_cast<uint32_t>(2 * i);
        // The last segment leads back to the first pair of vertices: with four points, i = 3 joins
        // a = 6 to b = 0.
        const auto b = static_cast<uint32_t>(2 * ((i + 1) % n));
        triangles.insert(triangles.end(), {a, a + 1, b, b, a + 1, b + 1});
    }
    auto mesh = std::make_shared<engine::Mesh>("MinimapCourse");
    mesh->SetVertices(std::move(vertices));
    mesh->SetTriangles(std::move(triangles));
    return mesh;
}

// Until Build has set the centre and the scale this returns plain world x and z.
glm::vec2 Minimap::MapPoint(glm::vec3 world) const {
    // Seen from above: east to the right, north (+z) up.
    return (glm::vec2(world.x, world.z) - centre_) * scale_;
}

bool Minimap::Build() {
    if (control == nullptr && UIControl::instance != nullptr) {
        control = UIControl::instance->control;
    }
    race::GameController* race = control.get();
    race::TrackController* track = race::TrackController::instance;
    if (race == nullptr || track == nullptr || race->cars.empty()) {
        return false;
    }
    std::vector<glm::vec3> line;
    const bool desert = dynamic_cast<race::DesertTrackController*>(track) != nullptr;
    if (desert) {
        for (const engine::Ref<race::TrackCheckpoint>& gate : track->checkpoints) {
            if (gate != nullptr) {
                line.push_back(gate->transform().position());
            }
        }
    } else {
        for (const engine::Ref<engine::Transform>& buoy : track->buoys) {
            if (buoy != nullptr) {
                line.push_back(buoy->position());
            }
        }
    }
    // The refusals all come before the first Part is made, so another try next frame cannot leave
    // doubled objects behind.
    if (line.size() < 2) {
        return false;
    }
    glm::vec2 low(line[0].x, line[0].z);
    glm::vec2 high = low;
    for (const glm::vec3& p : line) {
        low = glm::min(low, glm::vec2(p.x, p.z));
        high = glm::max(high, glm::vec2(p.x, p.z));
    }
    centre_ = 0.5f * (low + high);
    // The longer side sets one scale for both axes, which keeps the course's shape; the floor of 1
    // avoids dividing by zero when all points coincide.
    const float extent = std::max({high.x - low.x, high.y - low.y, 1.0f});
    // Half a dot is kept free at either end: with size 2.2 and dotSize 0.16, a course 408 long
    // gets scale 0.005 and spans 2.04.
    scale_ = (size - dotSize) / extent;
    course_.clear();
    for (const glm::vec3& p : line) {
        course_.push_back(MapPoint(p));
    }
    // An open course (the Desert's gates) is drawn there and back, so the band does not close.
    std::vector<glm::vec2> band = course_;
    if (desert) {
        // Only the inner points are repeated: A B C D becomes A B C D C B, and the band's own
        // closing segment leads from B to A.
        band.insert(band.end(), course_.rbegin() + 1, course_.rend() - 1);
    }
    engine::Transform& root = transform();
    Part("CourseEdge", root, layer, 0.3f, BandMesh(band, lineWidth * 2.2f), kCourseEdge);
    Part("Course", root, layer, 0.25f, BandMesh(band, lineWidth), kCourse);
    // Opponents first, the player's dot in front of them.
    for (size_t i = 0; i < race->cars.size(); ++i) {
        const bool player = i == 0;
        engine::GameObject* dot = Part(
            player ? "PlayerDot" : "CarDot" + std::to_string(i), root, layer, player ? 0.1f : 0.2f,
            HudIcons::DiscMesh(0.5f * dotSize * (player ? 1.25f : 1.0f), 14),
            player ? kPlayer : kOpponent);
        dots_.emplace_back(&dot->transform());
        // A null car still gets an entry, which keeps the indices of the two lists in step.
        cars_.emplace_back(race->cars[i] != nullptr ? &race->cars[i]->transform() : nullptr);
    }
    return true;
}

void Minimap::Update() {
    if (!built_) {
        built_ = Build();
        if (!built_) {
            return;
        }
    }
    for (size_t i = 0; i < dots_.size(); ++i) {
        engine::Transform* car = cars_[i].get();
        engine::Transform* dot = dots_[i].get();
        if (car == nullptr || dot == nullptr) {
            continue;
        }
        const bool shown = car->gameObject().activeInHierarchy();
        if (dot->gameObject().activeSelf() != shown) {
            dot->gameObject().SetActive(shown);
        }
        // The dot's own z is kept, since it holds the drawing order.
        const glm::vec3 at = dot->localPosition();
        dot->SetLocalPosition(glm::vec3(MapPoint(car->position()), at.z));
    }
}

}  // namespace hud
