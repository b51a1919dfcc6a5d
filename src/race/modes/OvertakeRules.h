#pragma once

#include <array>

#include "race/modes/ModeRules.h"

namespace race {

// Overtake, four cars on Country from a grid of its own: 120 s on a countdown to take the
// lead. The race ends when the player leads or the time is up; the player's line shows the
// time left. The player counts as last until some car has come round to buoy 0 (the loop
// has begun); the others meanwhile rank among themselves.
class OvertakeRules : public ModeRules {
public:
    static constexpr float kSeconds = 120.0f;
    static constexpr std::array<glm::vec3, 4> kGrid = {{
        {-98.07306f, 0.7916461f, -115.2094f},
        {-90.16655f, 0.6985639f, -111.447f},
        {-89.25921f, 0.7541189f, -113.2719f},
        {-91.18973f, 0.7109491f, -109.4223f},
    }};

    setup::GameMode mode() const override { return setup::GameMode::Overtake; }
    std::string_view name() const override { return "Overtake"; }
    std::string_view templatePath() const override { return "GameModes/HighwayOvertake"; }
    std::optional<ModeStage> stage() const override {
        return ModeStage{setup::TrackInfo::Track::Country, 4, 4};
    }

    void SetUp(GameModeController& mode) const override;
    void Update(GameModeController& mode) const override;

    std::span<const glm::vec3> gridPositions() const override { return kGrid; }
    std::optional<int> StartStanding(TrackController& track, int carID) const override;
    int AdjustStanding(const TrackController& track, const GameModeController* mode, int standing,
                       bool playerAhead) const override;

    void Finish(GameController& control, GameModeController& mode, int carID) const override;

    int ResultValue(const GameModeController& mode, int playerStanding) const override;
    ResultComparison resultComparison() const override { return ResultComparison::AtMost; }
    std::string_view resultHeader() const override { return "剩余时间"; }
};

}  // namespace race
