#pragma once

#include "race/modes/ModeRules.h"

namespace race {

// Endurance, alone on Monza: 90 s on a countdown to drive as far as possible, in 1 m steps
// from a marker that follows the car. The countdown's end (the clock's time-up) ends the race.
class EnduranceRules : public ModeRules {
public:
    static constexpr float kSeconds = 90.0f;
    static constexpr int kLaps = 999;

    setup::GameMode mode() const override { return setup::GameMode::Endurance; }
    std::string_view name() const override { return "Endurance"; }
    std::string_view templatePath() const override { return "GameModes/MonzaEndurance"; }
    std::optional<ModeStage> stage() const override {
        return ModeStage{setup::TrackInfo::Track::Monza, 1, 1};
    }

    void SetUp(GameModeController& mode) const override;
    void Update(GameModeController& mode) const override;

    void Finish(GameController& control, GameModeController& mode, int carID) const override;

    ModeHud hud() const override {
        ModeHud layout;
        layout.panels = {ModeLabel::EnduranceMetres};
        layout.laps = ModeHud::Display::Hide;
        layout.place = ModeHud::Display::Hide;
        return layout;
    }
    int ResultValue(const GameModeController& mode, int playerStanding) const override;
    ResultComparison resultComparison() const override { return ResultComparison::AtLeast; }
    std::string_view resultHeader() const override { return "行驶距离"; }
};

}  // namespace race
