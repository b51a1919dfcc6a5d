#pragma once

#include "race/modes/ModeRules.h"

namespace race {

// BestTime, alone on Canyon: a lap over the first seven checkpoints, against the clock.
class BestTimeRules : public ModeRules {
public:
    static constexpr int kCheckpoints = 7;

    setup::GameMode mode() const override { return setup::GameMode::BestTime; }
    std::string_view name() const override { return "BestTime"; }
    std::string_view templatePath() const override { return "GameModes/CanyonBestTime"; }
    std::optional<ModeStage> stage() const override {
        return ModeStage{setup::TrackInfo::Track::Canyon, 1, 1};
    }
    bool racesForPlaces() const override { return true; }

    void SetUp(GameModeController& mode) const override;

    ModeHud hud() const override {
        ModeHud layout;
        layout.laps = ModeHud::Display::Hide;
        return layout;
    }
    int ResultValue(const GameModeController& mode, int playerStanding) const override;
    ResultComparison resultComparison() const override { return ResultComparison::AtMost; }
};

}  // namespace race
