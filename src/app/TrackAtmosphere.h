#pragma once

#include <glm/glm.hpp>

#include "engine/render/Color.h"
#include "setup/TrackInfo.h"

namespace app {

// The sky, sun, haze and far backdrop of each track: a clear summer noon at Monza, a warm
// dusty light between the Canyon's walls, a soft green haze in the Country, a white-hot sky
// over the Desert and a plain grey day on the Test Track. Apply puts a track's into the
// render settings (sky gradient, ambient light, fog, sun shadows, edge smoothing).
struct TrackAtmosphere {
    enum class Backdrop { Hills, Mountains, Dunes };

    engine::Color zenith;
    engine::Color horizon;
    engine::Color ground;
    engine::Color sunColor;
    float sunIntensity = 1.0f;
    // Euler angles of the sun's light (pitch down, yaw).
    glm::vec2 sunAngles{50.0f, -30.0f};
    engine::Color ambientSky;
    engine::Color ambientGround;
    float fogStartMetres = 150.0f;
    float fogEndMetres = 900.0f;
    Backdrop backdrop = Backdrop::Hills;
    // The backdrop's near and far ridge colours before the haze.
    engine::Color backdropNear;
    engine::Color backdropFar;
    // Ridge height over the horizon, metres at the backdrop's distance.
    float backdropHeight = 120.0f;

    static const TrackAtmosphere& For(setup::TrackInfo::Track track);
    static void Apply(const TrackAtmosphere& atmosphere);
};

}  // namespace app
