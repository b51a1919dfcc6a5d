#pragma once

#include "race/modes/ModeRules.h"

namespace race {

// BestSpeed, alone on Monza: the player's speed at the speed trap (the first mode checkpoint
// passed) is the result, and the pass ends the race.
class BestSpeedRules : public ModeRules {
public:
    static constexpr glm::vec3 kRingScale{28.53f, 17.018f, 0.0f};

    setup::GameMode mode() const override { return setup::GameMode::BestSpeed; }
    std::string_view name() const override { return "BestSpeed"; }
    std::string_view templatePath() const override { return "GameModes/BestSpeed"; }
    std::optional<ModeStage> stage() const override {
        return ModeStage{setup::TrackInfo::Track::Monza, 2, 1};
    }

    void SetUp(GameModeController& mode) const override;
    bool scoresCheckpoints() const override { return true; }
    void CheckpointPassed(GameModeController& mode, int carID, int num,
                          bool alreadyPassed) const override;
    std::optional<glm::vec3> ringScale() const override { return kRingScale; }

    void Finish(GameController& control, GameModeController& mode, int carID) const override;

    ModeHud hud() const override {
        ModeHud layout;
        layout.panels = {ModeLabel::BestSpeedPass};
        layout.place = ModeHud::Display::Hide;
        return layout;
    }
    int ResultValue(const GameModeController& mode, int playerStanding) const override;
    ResultComparison resultComparison() const override { return ResultComparison::AtLeast; }
    std::string_view resultHeader() const override { return "通过速度"; }

    // 2 x v x 3.6 to the nearest integer, halves to even (v in m/s).
    static int PassSpeed(float metresPerSecond);
};

}  // namespace race
