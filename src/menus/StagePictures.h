#pragma once

#include <functional>
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "setup/TrackInfo.h"

namespace engine {
class Image;
class Material;
}  // namespace engine

namespace menus {

// The stage pictures: each track's course seen from above, drawn from the track's own marker
// points, with the start line and arrows along the way the stage drives it. One picture per
// track and direction, drawn the first time it is asked for and kept for the process.
class StagePictures {
public:
    static constexpr int kWidth = 240;
    static constexpr int kHeight = 150;

    // The course of a track driven one way: ground positions (x, z) in driving order from the
    // start line. Set by the game; without it, or for a track without points, the picture
    // is a plain panel.
    using CourseSource =
        std::function<std::vector<glm::vec2>(setup::TrackInfo::Track track, bool reversed)>;
    static inline CourseSource courseSource;

    // The picture of a course, fitted into the picture with a margin, north up.
    static engine::Image Draw(const std::vector<glm::vec2>& course);
    // The material showing a track's picture (shared, cached).
    static std::shared_ptr<engine::Material> Material(setup::TrackInfo::Track track, bool reversed);
    // Forgets the cached pictures (tests).
    static void Reset();
};

}  // namespace menus
