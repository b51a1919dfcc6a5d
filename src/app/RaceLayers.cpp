/*
 * Gives the race scene's layers their names and switches off collisions between chosen pairs,
 * working on engine-wide state rather than on an object of its own.
 */
#include "app/RaceLayers.h"

#include "engine/core/LayerMask.h"
#include "engine/physics/Physics.h"
#include "vehicle/CarCatalogue.h"

namespace app {

// The catalogue has its own constants for these two layers; if one side changes alone, the build
// stops here.
static_assert(RaceLayers::kGhost == vehicle::CarCatalogue::kGhostLayer);
static_assert(RaceLayers::kCar == vehicle::CarCatalogue::kCarLayer);

void RaceLayers::SetUp() {
    engine::LayerMask::SetLayerName(kDefault, "Default");
    engine::LayerMask::SetLayerName(kIgnoreRaycast, "Ignore Raycast");
    engine::LayerMask::SetLayerName(kHud, "HUD");
    engine::LayerMask::SetLayerName(kCountdown, "Countdown");
    engine::LayerMask::SetLayerName(kRoad, "Road");
    engine::LayerMask::SetLayerName(kWall, "Wall");
    engine::LayerMask::SetLayerName(kTerrain, "Terrain");
    engine::LayerMask::SetLayerName(kRestartingCar, "RestartingCar");
    engine::LayerMask::SetLayerName(kGhost, "Ghost");
    engine::LayerMask::SetLayerName(kCar, "Car");

    // Road, wall and terrain are not listed, so a restarting car still meets them. The second call
    // covers two cars restarting at once.
    engine::Physics::IgnoreLayerCollision(kRestartingCar, kCar);
    engine::Physics::IgnoreLayerCollision(kRestartingCar, kRestartingCar);
    // Runs over all 32 layers, unnamed ones included, and so also pairs each of the three with
    // itself.
    for (int layer = 0; layer < 32; ++layer) {
        engine::Physics::IgnoreLayerCollision(kHud, layer);
        engine::Physics::IgnoreLayerCollision(kCountdown, layer);
        engine::Physics::IgnoreLayerCollision(kGhost, layer);
    }
}

}  // namespace app
