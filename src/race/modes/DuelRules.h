#pragma once

#include "race/modes/ModeRules.h"

namespace race {

// Duel, the player against one opponent on Country: whoever reaches each of the three mode
// checkpoints first scores it; the pass of checkpoint 2 decides the race, and from then on the
// mode's checkpoints complete the lap. The standings are the firsts; the player wins with two.
class DuelRules : public ModeRules {
public:
    static constexpr int kDecidingCheckpoint = 2;
    static constexpr int kCheckpoints = 3;
    static constexpr glm::vec3 kRingScale{28.53f, 9.17f, 0.0f};

    setup::GameMode mode() const override { return setup::GameMode::Duel; }
    std::string_view name() const override { return "Duel"; }
    std::string_view templatePath() const override { return "GameModes/CountryDuel"; }
    std::optional<ModeStage> stage() const override {
        return ModeStage{setup::TrackInfo::Track::Country, 1, 2};
    }

    void SetUp(GameModeController& mode) const override;
    bool scoresCheckpoints() const override { return true; }
    void CheckpointPassed(GameModeController& mode, int carID, int num,
                          bool alreadyPassed) const override;
    std::optional<glm::vec3> ringScale() const override { return kRingScale; }

    std::optional<int> StandingOverride(const TrackController& track,
                                        const GameModeController* mode, int carID) const override;
    bool timesLaps() const override { return false; }

    bool WritesLineFor(const GameController& control, int carID) const override;
    void Finish(GameController& control, GameModeController& mode, int carID) const override;

    ModeHud hud() const override {
        ModeHud layout;
        layout.panels = {ModeLabel::DuelFirsts};
        layout.time = ModeHud::Display::Hide;
        return layout;
    }
    int ResultValue(const GameModeController& mode, int playerStanding) const override;
    ResultComparison resultComparison() const override { return ResultComparison::AtLeast; }
    std::string_view resultHeader() const override { return "第一次通过"; }
};

}  // namespace race
