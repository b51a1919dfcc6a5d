#pragma once

#include <optional>

#include "app/LaunchOptions.h"
#include "setup/GameMode.h"
#include "setup/TrackInfo.h"

namespace race {
class GameController;
}

namespace app {

// Sets up Global::raceData, Global::gameMode and the training races left the way the car and
// stage selection would: the player's car and skin with the named opponents, the track and
// direction, then the stage parameter (which picks the mode and the car count on Monza,
// Canyon and Country, and the course on the Desert), and for a training race one lap with
// every opponent in the player's car.
class RaceSetup {
public:
    struct Stage {
        setup::GameMode mode = setup::GameMode::None;
        int cars = 4;
    };

    static constexpr int kMaxCars = 4;

    // The mode and car count a stage parameter gives on a track; none where it changes
    // nothing (the previous race's mode would then stay).
    static std::optional<Stage> StageFor(setup::TrackInfo::Track track, int param);
    // The stage parameter that gives the mode on the track; none if no stage there has it.
    static std::optional<int> ParamFor(setup::TrackInfo::Track track, setup::GameMode mode);
    // Cars a mode is raced with.
    static int CarsFor(setup::GameMode mode);

    // Needs the driver names (Global::Init) and a seeded random generator.
    static void Apply(const LaunchOptions& options);

    // The race controller has spawned the player's car and every opponent's driver has
    // started: the moment to hand car 0 to its driver and tap the start.
    static bool CarsReady(const race::GameController& control);
};

}  // namespace app
