#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "race/TrackAsset.h"

namespace race {

// A mode's trigger on the road: its pose (the yaw turns the box's axes) and the size of its
// box along those axes.
struct GameModeMarker {
    TrackPose pose;
    glm::vec3 size{0.0f};
};

// The marker data of one mode template (tools/modemarkers writes it to
// assets/GameModes/<Name>.json): the track it is laid on and its markers in checkpoint order.
// Findings carry a back part of backSize each.
class GameModeLayout {
public:
    // "CountryDuel" from "GameModes/CountryDuel"; none when missing or malformed.
    static std::optional<GameModeLayout> Load(std::string_view name);
    static std::optional<GameModeLayout> Parse(std::string_view json);

    std::string mode;   // "Duel"
    std::string track;  // "Country"
    std::vector<GameModeMarker> markers;
    std::optional<glm::vec3> backSize;
};

}  // namespace race
