#pragma once

#include <array>
#include <optional>

#include "setup/CarModel.h"
#include "setup/TrackSelectInfo.h"

namespace menus {

// The race the career's screens write before a track loads (Global::raceData,
// Global::gameMode, Global::playerCarModel): the car chosen on the car screen with its paint and
// three named opponents, the chosen stage's track, direction and parameter (which picks the
// mode and the car count), and, while training races remain, one lap with every opponent in
// the player's car. The tutorial race is set up here too. The command line's career races go
// through the same calls, so they race what the menus would.
class StageRaceSetup {
public:
    static constexpr int kCarsPerSeason = 3;

    // The season's three cars in their order on the car screen; none outside seasons 1..5.
    static std::optional<std::array<setup::CarModel, kCarsPerSeason>> SeasonCars(int seasonNum);

    // Car carNum (0..2) of the season chosen for the stage: the race setup (with the career
    // stage it races), and the car remembered as the last one played (the profile is saved).
    static void CarSelected(const setup::TrackSelectInfo& stage, int seasonNum, int carNum);

    // The tutorial race: the Porsche911GT3 in paint 1, alone, on Monza driven normally;
    // Global::isTrialRace is set.
    static void TutorialRace();

    // The profile's paint slot of a season's car (each of the fifteen cars keeps its own).
    static int SkinSlot(int seasonNum, int carNum);
};

}  // namespace menus
