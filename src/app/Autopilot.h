#pragma once

namespace vehicle {
class Car;
}

namespace app {

// Puts the player's car under an AI driver for a run without a player. Call it once the
// opponents' drivers have started, so they keep the numbers and routes they would have with
// a player at the wheel; the race controller switches the new controller on at the start as
// it would the player's.
class Autopilot {
public:
    // False when the car has no input controller to replace.
    static bool TakeOver(vehicle::Car& car);
};

}  // namespace app
