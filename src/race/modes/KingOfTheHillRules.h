#pragma once

#include "race/modes/ModeRules.h"

namespace race {

// King of the Hill, four cars on Monza: each mode checkpoint gives the first three cars to
// pass it 3, 2 and 1 points (a car counts once per checkpoint). When the player completes the
// lap, what is left of 60 points is shared out among the opponents and the places follow the
// points.
class KingOfTheHillRules : public ModeRules {
public:
    static constexpr int kTotalPoints = 60;

    setup::GameMode mode() const override { return setup::GameMode::KingOfTheHill; }
    std::string_view name() const override { return "KingOfTheHill"; }
    std::string_view templatePath() const override { return "GameModes/MonzaKingOfTheHill"; }
    std::optional<ModeStage> stage() const override {
        return ModeStage{setup::TrackInfo::Track::Monza, 4, 4};
    }

    void SetUp(GameModeController& mode) const override;
    bool scoresCheckpoints() const override { return true; }
    void CheckpointPassed(GameModeController& mode, int carID, int num,
                          bool alreadyPassed) const override;
    bool countsEachCarOnce() const override { return true; }

    bool movesMonzaPole() const override { return false; }

    void Finish(GameController& control, GameModeController& mode, int carID) const override;

    ModeHud hud() const override {
        ModeHud layout;
        layout.panels = {ModeLabel::KothTable};
        layout.time = ModeHud::Display::Hide;
        return layout;
    }
    int ResultValue(const GameModeController& mode, int playerStanding) const override;
    ResultComparison resultComparison() const override { return ResultComparison::AtLeast; }
    std::string_view resultHeader() const override { return "收集的点"; }

    // 3, 2, 1 for the first three standings, 0 otherwise.
    static int PointsFor(int standing);
};

}  // namespace race
