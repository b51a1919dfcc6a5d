#pragma once

#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Material;
class Mesh;
class Transform;
}  // namespace engine
namespace race {
class GameController;
}

namespace hud {

// A map of the course in a corner of the HUD with a dot per car. The course is the track's
// line of buoys (on the Desert, its gates in order), seen from above with north up, fitted
// into a square of `size` HUD units and drawn once as a light band on a dark edge; the dots
// move every frame (the player's on top, in its own colour). Nothing is allocated after the
// map is built, on the first frame that finds the track and the cars.
class Minimap : public engine::Component {
public:
    float size = 2.2f;
    float lineWidth = 0.07f;
    float dotSize = 0.16f;
    int layer = 0;

    // The race whose cars get dots; the HUD's race when none is set.
    engine::Ref<race::GameController> control;

    void Update() override;

    bool built() const { return built_; }
    // A world position's place on the map, in the map's local units.
    glm::vec2 MapPoint(glm::vec3 world) const;
    // The course as drawn (map units), for checks.
    const std::vector<glm::vec2>& course() const { return course_; }

    // A closed polyline drawn as a band of `width` (two triangles a segment, mitred joins).
    static std::shared_ptr<engine::Mesh> BandMesh(const std::vector<glm::vec2>& points,
                                                  float width);

private:
    bool Build();

    bool built_ = false;
    glm::vec2 centre_{0.0f};
    float scale_ = 1.0f;
    std::vector<glm::vec2> course_;
    std::vector<engine::Ref<engine::Transform>> cars_;
    std::vector<engine::Ref<engine::Transform>> dots_;
};

}  // namespace hud
