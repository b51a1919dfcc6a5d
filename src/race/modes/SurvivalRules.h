#pragma once

#include "race/modes/ModeRules.h"

namespace race {

// Survival, four cars on Country: at each mode checkpoint passed by the second-to-last car
// still in, the last one is eliminated. The race ends when the player is out or three cars
// are; the lines read "Winner" for the one left in front and "Eliminated" for the others.
class SurvivalRules : public ModeRules {
public:
    static constexpr float kMessageSeconds = 4.0f;
    static constexpr int kEliminationsToEnd = 3;
    static constexpr glm::vec3 kRingScale{28.53f, 9.17f, 0.0f};

    setup::GameMode mode() const override { return setup::GameMode::Survival; }
    std::string_view name() const override { return "Survival"; }
    std::string_view templatePath() const override { return "GameModes/CountrySurvival"; }
    std::optional<ModeStage> stage() const override {
        return ModeStage{setup::TrackInfo::Track::Country, 3, 4};
    }

    bool scoresCheckpoints() const override { return true; }
    void CheckpointPassed(GameModeController& mode, int carID, int num,
                          bool alreadyPassed) const override;
    std::optional<glm::vec3> ringScale() const override { return kRingScale; }

    std::optional<int> StartStanding(TrackController& track, int carID) const override;
    bool countsCarsLeft() const override { return true; }
    bool completesLaps() const override { return false; }

    void Finish(GameController& control, GameModeController& mode, int carID) const override;

    ModeHud hud() const override {
        ModeHud layout;
        layout.time = ModeHud::Display::Show;
        return layout;
    }
    int ResultValue(const GameModeController& mode, int playerStanding) const override;
    ResultComparison resultComparison() const override { return ResultComparison::AtLeast; }
    std::string_view resultHeader() const override { return "地位"; }
};

}  // namespace race
