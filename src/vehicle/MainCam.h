#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "setup/TrackInfo.h"

namespace engine {
class Camera;
class GameObject;
}  // namespace engine

namespace vehicle {

// On the race's main camera: makes it known to the rest of the game and holds the intro
// camera rigs the race controller shows during the countdown.
class MainCam : public engine::Component {
public:
    // Set when the component is created, to the camera on its object.
    static inline engine::Ref<engine::Camera> cam;

    // Intro rigs: Monza, Monza reversed, Country, Country reversed, Canyon (both ways).
    engine::Ref<engine::GameObject> monzaCam;
    engine::Ref<engine::GameObject> aznomCam;
    engine::Ref<engine::GameObject> countryCam;
    engine::Ref<engine::GameObject> highwayCam;
    engine::Ref<engine::GameObject> canyonCam;

    // The registered main camera; the scene's "MainCamera" camera while none is registered.
    static engine::Camera* Get();

    // The rig to show during the countdown of a race on the track; the tutorial race has one
    // only on Country and Canyon. None for tracks without a rig.
    engine::GameObject* IntroRig(setup::TrackInfo::Track track, bool reversed, bool tutorial) const;

    void Awake() override;
};

}  // namespace vehicle
