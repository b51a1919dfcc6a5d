#pragma once

#include "app/LaunchOptions.h"

namespace race {
class GameController;
}

namespace app {

// Sets up Global::raceData, Global::gameMode and the training races left the way the car and
// stage selection would: the player's car and skin with the named opponents, the track and
// direction, then the stage parameter (which picks the mode and the car count on Monza,
// Canyon and Country, as the modes' stages say, and the course on the Desert), and for a
// training race one lap with every opponent in the player's car.
class RaceSetup {
public:
    static constexpr int kMaxCars = 4;

    // Needs the driver names (Global::Init) and a seeded random generator.
    static void Apply(const LaunchOptions& options);

    // The race controller has spawned the player's car and every opponent's driver has
    // started: the moment to hand car 0 to its driver and tap the start.
    static bool CarsReady(const race::GameController& control);
};

}  // namespace app
