#pragma once

#include <cstdint>

namespace app {

// Physics and render layers of a race scene.
struct RaceLayers {
    static constexpr int kDefault = 0;
    // Triggers that ray casts should pass through: checkpoints, the finish line, gates.
    static constexpr int kIgnoreRaycast = 2;
    // The HUD, seen only by the HUD camera.
    static constexpr int kHud = 5;
    // The start countdown, drawn by its own camera over the intro flight, when the HUD is off.
    static constexpr int kCountdown = 6;
    static constexpr int kRoad = 8;
    static constexpr int kWall = 9;
    static constexpr int kTerrain = 10;
    // A car just put back on the track passes through the other cars for a while.
    static constexpr int kRestartingCar = 28;
    // The ghost of the best lap: seen, touching nothing.
    static constexpr int kGhost = 29;
    static constexpr int kCar = 30;

    static constexpr uint32_t Bit(int layer) { return 1u << layer; }
    // What the HUD's cameras see, and the world's cameras do not.
    static constexpr uint32_t kHudMask = (1u << kHud) | (1u << kCountdown);
    // What a car stands on.
    static constexpr uint32_t kGroundMask = (1u << kRoad) | (1u << kTerrain);

    // Names the layers ("Car", "Road", ...) and sets the collision matrix of the current
    // engine: a restarting car touches the world but no car, the HUD and the ghost touch
    // nothing.
    static void SetUp();
};

}  // namespace app
