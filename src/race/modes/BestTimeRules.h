#pragma once

#include "race/modes/ModeRules.h"

namespace race {

// BestTime, alone on Canyon, against the clock: a course from the line to the track
// checkpoint that stands seven twelfths of the way round the lap (checkpoint 35 of 60), its
// end kept where it is however finely the track is divided into checkpoints.
class BestTimeRules : public ModeRules {
public:
    static constexpr float kCourseShareOfLap = 7.0f / 12.0f;

    // The number of the checkpoint that ends the course, of a lap of `checkpoints`.
    static int CourseEnd(size_t checkpoints);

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
