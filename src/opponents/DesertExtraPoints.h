#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

namespace opponents {

struct DesertExtraPoint {
    std::string name;  // sorts between the course's gates ("Point0", "Point03a", ...)
    glm::vec3 localPosition{0.0f};
    // Degrees about the vertical axis: the point faces the way the route comes in.
    float yaw = 0.0f;
};

// The extra route points of one fixed Desert course, the asset "AI/DesertExtraPoints_<n>".
// The points are local to the object the AI places at `offset` under the "TrackPoints" root.
class DesertExtraPoints {
public:
    // Course 1 to 3; none for another course or a missing or malformed file (no points, a
    // point without a name, a position that is not three finite numbers). Then `problem`, if
    // given, gets one line: the file and what is wrong with it.
    static std::optional<DesertExtraPoints> Load(int course, std::string* problem = nullptr);
    static std::optional<DesertExtraPoints> Parse(std::string_view text,
                                                  std::string* problem = nullptr);

    glm::vec3 offset{0.0f};
    std::vector<DesertExtraPoint> points;
};

}  // namespace opponents
