#pragma once

#include "race/modes/ModeRules.h"

namespace race {

// LapRace3x, four cars over three laps of Country, ranked by the general order of the track
// controller from the grid on (the buoy index alone, without the laps, put the winner behind
// cars still on their last lap and gave two cars one place).
class LapRace3xRules : public ModeRules {
public:
    static constexpr int kLaps = 3;

    setup::GameMode mode() const override { return setup::GameMode::LapRace3x; }
    std::string_view name() const override { return "LapRace3x"; }
    std::string_view templatePath() const override { return "GameModes/CountryLapRace3x"; }
    std::optional<ModeStage> stage() const override {
        return ModeStage{setup::TrackInfo::Track::Country, 5, 4};
    }
    bool racesForPlaces() const override { return true; }

    void SetUp(GameModeController& mode) const override;

    bool anyCarMarksLoop() const override { return false; }

    int ResultValue(const GameModeController& mode, int playerStanding) const override;
    ResultComparison resultComparison() const override { return ResultComparison::Exactly; }
};

}  // namespace race
