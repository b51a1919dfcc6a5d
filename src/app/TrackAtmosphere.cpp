/*
 * Holds one constant set of colours and distances per track and copies the chosen one into the
 * global render settings. For picks the set by track and hands out a reference to the constant;
 * Apply then writes its sky, ambient light and fog, with shadow values that are the same for every
 * track. Apply leaves out the sun's angles and intensity and the backdrop, which a caller reads
 * from the set itself. The settings are static, so the last Apply wins.
 */
#include "app/TrackAtmosphere.h"

#include "engine/render/Image.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Texture.h"

namespace app {
namespace {

using engine::Color;
using Track = setup::TrackInfo::Track;
using Backdrop = TrackAtmosphere::Backdrop;

// Square of the ground in front of the camera that gets sun shadows, metres.
constexpr float kShadowSquareMetres = 70.0f;

// The values are matched to the struct's fields by position, so a field added in the middle of the
// struct shifts all that follow it in each of these sets. Here the sun is pitched 48 degrees down
// at a yaw of -35, and the fog runs from 180 m to 1100 m.
const TrackAtmosphere kMonza{Color::Rgb(58, 118, 206),
                             Color::Rgb(182, 208, 232),
                             Color::Rgb(120, 138, 110),
                             Color::Rgb(255, 244, 220),
                             1.05f,
                             {48.0f, -35.0f},
                             Color::Rgb(156, 164, 182),
                             Color::Rgb(96, 92, 80),
                             180.0f,
                             1100.0f,
                             Backdrop::Hills,
                             Color::Rgb(78, 104, 70),
                             Color::Rgb(120, 146, 150),
                             90.0f};
// The highest backdrop of the five, 260 m.
const TrackAtmosphere kCanyon{Color::Rgb(70, 124, 196),
                              Color::Rgb(226, 200, 170),
                              Color::Rgb(150, 110, 80),
                              Color::Rgb(255, 226, 180),
                              1.1f,
                              {40.0f, 60.0f},
                              Color::Rgb(170, 150, 140),
                              Color::Rgb(120, 80, 56),
                              160.0f,
                              1000.0f,
                              Backdrop::Mountains,
                              Color::Rgb(150, 92, 60),
                              Color::Rgb(186, 150, 130),
                              260.0f};
// The fog distances equal the struct's defaults, 150 m and 900 m, but must be written out because
// later fields follow them.
const TrackAtmosphere kCountry{Color::Rgb(80, 136, 210),
                               Color::Rgb(196, 216, 226),
                               Color::Rgb(110, 130, 96),
                               Color::Rgb(255, 240, 214),
                               1.0f,
                               {42.0f, 150.0f},
                               Color::Rgb(150, 172, 196),
                               Color::Rgb(90, 96, 70),
                               150.0f,
                               900.0f,
                               Backdrop::Hills,
                               Color::Rgb(70, 100, 62),
                               Color::Rgb(118, 146, 150),
                               110.0f};
// The weakest sun, 0.85, and the farthest fog, 250 m to 1600 m, of the five.
const TrackAtmosphere kDesert{Color::Rgb(70, 132, 210),
                              Color::Rgb(226, 212, 188),
                              Color::Rgb(200, 170, 120),
                              Color::Rgb(255, 240, 214),
                              0.85f,
                              {52.0f, -120.0f},
                              Color::Rgb(120, 118, 124),
                              Color::Rgb(112, 92, 70),
                              250.0f,
                              1600.0f,
                              Backdrop::Dunes,
                              Color::Rgb(214, 170, 110),
                              Color::Rgb(226, 200, 162),
                              70.0f};
const TrackAtmosphere kTest{Color::Rgb(96, 128, 170),
                            Color::Rgb(196, 204, 212),
                            Color::Rgb(120, 126, 118),
                            Color::Rgb(240, 240, 236),
                            0.95f,
                            {55.0f, 20.0f},
                            Color::Rgb(160, 166, 176),
                            Color::Rgb(100, 100, 96),
                            150.0f,
                            900.0f,
                            Backdrop::Hills,
                            Color::Rgb(92, 110, 92),
                            Color::Rgb(140, 154, 160),
                            70.0f};

// What shiny cars reflect: the ground, a bright band at the horizon, the sky above.
std::shared_ptr<engine::Texture> Surroundings(const TrackAtmosphere& a) {
    // Both columns get the same colour, so the picture varies only from bottom to top.
    engine::Image image(2, 32);
    for (int y = 0; y < image.height(); ++y) {
        // Runs from 0 in row 0 to 1 in row 31. The limits 0.47 and 0.53 make rows 0 to 14 ground,
        // rows 15 and 16 the bright band and rows 17 to 31 sky.
        const float t = static_cast<float>(y) / static_cast<float>(image.height() - 1);
        Color c;
        if (t < 0.47f) {
            // From half the ground's brightness straight below up to nearly its full colour at the
            // horizon.
            c = Color::Lerp(a.ground * 0.5f, a.ground, t / 0.47f);
        } else if (t < 0.53f) {
            c = Color::Lerp(a.horizon, Color::White(), 0.5f);
        } else {
            c = Color::Lerp(a.horizon, a.zenith, (t - 0.53f) / 0.47f);
        }
        image.SetPixel(0, y, c);
        image.SetPixel(1, y, c);
    }
    auto texture = std::make_shared<engine::Texture>(std::move(image), "Surroundings");
    // With repeat wrapping, filtering at the top edge would mix the zenith with the dark ground of
    // row 0.
    texture->wrapMode = engine::TextureWrapMode::Clamp;
    return texture;
}

}  // namespace

const TrackAtmosphere& TrackAtmosphere::For(Track track) {
    switch (track) {
        case Track::Monza:
            return kMonza;
        case Track::Canyon:
            return kCanyon;
        case Track::Country:
            return kCountry;
        case Track::Desert:
            return kDesert;
        case Track::Test:
            return kTest;
    }
    // Reached only by a value outside the cases above, which then gets Monza's look.
    return kMonza;
}

void TrackAtmosphere::Apply(const TrackAtmosphere& a) {
    using engine::RenderSettings;
    RenderSettings::skyGradient = true;
    RenderSettings::skyColor = a.zenith;
    RenderSettings::skyHorizonColor = a.horizon;
    RenderSettings::skyGroundColor = a.ground;
    RenderSettings::sunColor = a.sunColor;
    RenderSettings::ambientLight = a.ambientSky;
    RenderSettings::ambientGroundLight = a.ambientGround;
    RenderSettings::fog = true;
    RenderSettings::fogMode = engine::FogMode::Linear;
    // The same colour as the sky's horizon, so distant ground fades into the sky without an edge.
    // Being linear, Monza's fog is half thick at 640 m, midway between 180 m and 1100 m.
    RenderSettings::fogColor = a.horizon;
    RenderSettings::fogStartDistance = a.fogStartMetres;
    RenderSettings::fogEndDistance = a.fogEndMetres;
    RenderSettings::shadowDistance = kShadowSquareMetres;
    // Spread over the 70 m square, 768 texels are about 9 cm each; a longer shadow distance alone
    // would make the shadows coarser.
    RenderSettings::shadowMapSize = 768;
    RenderSettings::shadowStrength = 0.65f;
    RenderSettings::smoothEdges = true;
    // Built anew on each call, from the same colours as the sky, so that reflections match it.
    RenderSettings::environment = Surroundings(a);
}

}  // namespace app
