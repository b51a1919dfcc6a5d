#pragma once

namespace career {

// The player's options as the rest of the game reads them.
class Options {
public:
    // Tilt steering (true) or the on-screen slider (false).
    static bool SteeringWithGyro() { return steeringWithGyro; }
    static void SetSteeringWithGyro(bool value) { steeringWithGyro = value; }

private:
    static inline bool steeringWithGyro = true;
};

}  // namespace career
