/*
 * Registers the camera on its own object for global lookup and picks the intro rig for a track.
 */
#include "vehicle/MainCam.h"

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"

namespace vehicle {

engine::Camera* MainCam::Get() {
    if (engine::Camera* registered = cam.get()) {
        return registered;
    }
    return engine::Camera::main();
}

void MainCam::Awake() {
    // The reference is static, so with several instances the last Awake decides what Get returns.
    cam = GetComponent<engine::Camera>();
}

engine::GameObject* MainCam::IntroRig(setup::TrackInfo::Track track, bool reversed,
                                      bool tutorial) const {
    using Track = setup::TrackInfo::Track;
    switch (track) {
        case Track::Monza:
            // Only this case checks the tutorial flag, and it does so before the direction.
            return tutorial ? nullptr : (reversed ? aznomCam : monzaCam).get();
        case Track::Country:
            return (reversed ? highwayCam : countryCam).get();
        case Track::Canyon:
            return canyonCam.get();
        case Track::Desert:
        case Track::Test:
            break;
    }
    return nullptr;
}

}  // namespace vehicle
