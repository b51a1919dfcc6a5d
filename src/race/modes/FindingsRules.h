#pragma once

#include "race/modes/ModeRules.h"

namespace race {

// Findings, alone on Monza: 180 s on a countdown to collect the ten findings; each is
// collected once and disappears, and one touched from behind is lost. The countdown's end
// ends the race.
class FindingsRules : public ModeRules {
public:
    static constexpr float kSeconds = 180.0f;
    static constexpr int kTotal = 10;

    setup::GameMode mode() const override { return setup::GameMode::Findings; }
    std::string_view name() const override { return "Findings"; }
    std::string_view templatePath() const override { return "GameModes/MonzaFindings"; }
    std::optional<ModeStage> stage() const override {
        return ModeStage{setup::TrackInfo::Track::Monza, 3, 1};
    }

    void SetUp(GameModeController& mode) const override;
    bool scoresCheckpoints() const override { return true; }
    void CheckpointPassed(GameModeController& mode, int carID, int num,
                          bool alreadyPassed) const override;
    void Update(GameModeController& mode) const override;
    bool collectsCheckpoints() const override { return true; }

    void Finish(GameController& control, GameModeController& mode, int carID) const override;

    ModeHud hud() const override {
        ModeHud layout;
        layout.panels = {ModeLabel::Findings};
        layout.place = ModeHud::Display::Hide;
        return layout;
    }
    int ResultValue(const GameModeController& mode, int playerStanding) const override;
    ResultComparison resultComparison() const override { return ResultComparison::AtLeast; }
    std::string_view resultHeader() const override { return "收集的调查结果"; }

    // "n/10", with the medal the count earns.
    static std::string ResultText(int collected);
};

}  // namespace race
