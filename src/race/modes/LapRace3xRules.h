#pragma once

#include "race/modes/ModeRules.h"

namespace race {

// LapRace3x, four cars over three laps of Country. While the cars are bunched on one lap
// through the loop of buoys 353 to 430, the buoy index alone ranks them.
class LapRace3xRules : public ModeRules {
public:
    static constexpr int kLaps = 3;
    static constexpr int kWindowFirst = 353;
    static constexpr int kWindowLast = 430;

    setup::GameMode mode() const override { return setup::GameMode::LapRace3x; }
    std::string_view name() const override { return "LapRace3x"; }
    std::string_view templatePath() const override { return "GameModes/CountryLapRace3x"; }
    std::optional<ModeStage> stage() const override {
        return ModeStage{setup::TrackInfo::Track::Country, 5, 4};
    }
    bool racesForPlaces() const override { return true; }

    void SetUp(GameModeController& mode) const override;

    bool anyCarMarksLoop() const override { return false; }
    std::optional<int> StartStanding(TrackController& track, int carID) const override;

    int ResultValue(const GameModeController& mode, int playerStanding) const override;
    ResultComparison resultComparison() const override { return ResultComparison::Exactly; }
};

}  // namespace race
