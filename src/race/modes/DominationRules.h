#pragma once

#include "race/modes/ModeRules.h"

namespace race {

// Domination, the player against one opponent on Country: the race clock counts how long
// each side leads. The last track checkpoint before the line (the checkpoints count from the
// one after the start line here) decides the race; the player wins with more time in front.
class DominationRules : public ModeRules {
public:
    static constexpr glm::vec3 kFinishLinePosition{-537.9615f, 13.2504f, 18.3199f};

    setup::GameMode mode() const override { return setup::GameMode::Domination; }
    std::string_view name() const override { return "Domination"; }
    std::string_view templatePath() const override { return "GameModes/HighwayDomination"; }
    std::optional<ModeStage> stage() const override {
        return ModeStage{setup::TrackInfo::Track::Country, 2, 2};
    }

    void SetUp(GameModeController& mode) const override;
    void Update(GameModeController& mode) const override;

    std::optional<glm::vec3> finishLinePosition() const override { return kFinishLinePosition; }
    std::optional<int> StartStanding(TrackController& track, int carID) const override;
    int DisplayedStanding(const GameModeController* mode, int standing) const override;
    int CheckpointIndex(int num) const override { return num - 1; }
    void TrackCheckpointPassed(TrackController& track, GameModeController* mode,
                               int index) const override;
    bool timesLaps() const override { return false; }

    void Finish(GameController& control, GameModeController& mode, int carID) const override;

    ModeHud hud() const override {
        ModeHud layout;
        layout.panels = {ModeLabel::DominationPlayer, ModeLabel::DominationOpponent};
        layout.time = ModeHud::Display::Hide;
        layout.laps = ModeHud::Display::Hide;
        return layout;
    }
    int ResultValue(const GameModeController& mode, int playerStanding) const override;
    ResultComparison resultComparison() const override { return ResultComparison::AtLeast; }
    std::string_view resultHeader() const override { return "统治时间"; }
};

}  // namespace race
